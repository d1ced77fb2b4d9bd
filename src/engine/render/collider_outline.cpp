/*
 * Builds flat outlines from an object's colliders by reading their fields through reflection. The
 * first collider of a type fills a cached reader with its shape and field pointers; later ones
 * reuse it, so the name lookups run once per type. Each usable collider then gives a polygon,
 * circle or capsule, with its points taken through the object's transform and reduced to x and y.
 * Radii do not pass through that transform, so they are scaled separately.
 */
#include "engine/render/collider_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace wrapline {

namespace {

// Accepts int fields as well as floats; a missing field or another type gives the fallback.
float read_float(const FieldInfo* f, const Component& c, float fallback) {
    if (!f) return fallback;
    FieldValue v = f->get(c);
    if (auto* x = std::get_if<float>(&v)) return *x;
    if (auto* i = std::get_if<int>(&v)) return float(*i);
    return fallback;
}

Vec3 read_vec3(const FieldInfo* f, const Component& c, Vec3 fallback) {
    if (!f) return fallback;
    FieldValue v = f->get(c);
    if (auto* x = std::get_if<Vec3>(&v)) return *x;
    return fallback;
}

}  // namespace

const ColliderOutlines::Reader& ColliderOutlines::reader(const TypeInfo& type) {
    // Types that are not colliders are cached too, with shape None, so they are also looked up
    // just once. The cache is keyed by address, so type infos must stay in place.
    auto it = readers_.find(&type);
    if (it != readers_.end()) return it->second;
    Reader r;
    if (type.is_a("BoxCollider")) r.shape = Shape::Box;
    else if (type.is_a("SphereCollider")) r.shape = Shape::Sphere;
    else if (type.is_a("CapsuleCollider")) r.shape = Shape::Capsule;
    else if (type.is_a("BoxCollider2D")) r.shape = Shape::Box2D;
    else if (type.is_a("CircleCollider2D")) r.shape = Shape::Circle2D;
    else if (type.is_a("PolygonCollider2D")) r.shape = Shape::Polygon2D;
    if (r.shape != Shape::None) {
        r.size = type.field("size");
        r.center = type.field("center");
        r.radius = type.field("radius");
        r.height = type.field("height");
        r.direction = type.field("direction");
        r.points = type.field("points");
    }
    // The reference stays valid as later types are added, because std::map does not move its
    // elements.
    return readers_[&type] = r;
}

std::vector<ColliderOutline> ColliderOutlines::of(const GameObject& o) {
    std::vector<ColliderOutline> out;
    const Vec3 s = o.lossy_scale();
    // Absolute values, so that a mirrored object does not get a negative radius.
    const float sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
    for (auto& owned : o.components()) {
        const Component& c = *owned;
        if (!c.enabled() || c.is_destroy_pending()) continue;
        const Reader& r = reader(c.type());
        if (r.shape == Shape::None) continue;
        const Vec3 center = read_vec3(r.center, c, {});
        ColliderOutline shape;
        switch (r.shape) {
            case Shape::Box:
            case Shape::Box2D: {
                Vec3 size = read_vec3(r.size, c, {1, 1, 1});
                float hx = size.x / 2, hy = size.y / 2;
                // Corners run around the rectangle, so joining them in order draws its edge
                // without crossing.
                for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
                    shape.points.push_back(o.transform_point({center.x + corner.x, center.y + corner.y, center.z}).xy());
                break;
            }
            case Shape::Polygon2D: {
                if (!r.points) continue;
                FieldValue v = r.points->get(c);
                auto* pts = std::get_if<std::vector<Vec3>>(&v);
                // Fewer than three points enclose no area. This continue leaves the switch and the
                // loop step, so nothing is added for the collider.
                if (!pts || pts->size() < 3) continue;
                for (Vec3 p : *pts) shape.points.push_back(o.transform_point({center.x + p.x, center.y + p.y, 0}).xy());
                break;
            }
            case Shape::Sphere:
            case Shape::Circle2D: {
                shape.kind = ColliderOutline::Kind::Circle;
                shape.centre = o.transform_point(center).xy();
                // A circle cannot stretch unevenly, so the largest scale is used: scale (2, 3, 4)
                // with radius 0.5 gives 2 for a sphere but 1.5 for a 2D circle, which ignores z.
                float scale = r.shape == Shape::Sphere ? std::max({sx, sy, sz}) : std::max(sx, sy);
                shape.radius = read_float(r.radius, c, 0.5f) * scale;
                break;
            }
            case Shape::Capsule: {
                const float radius = read_float(r.radius, c, 0.5f);
                const float height = read_float(r.height, c, 2.0f);
                // The long axis: 0 is x, 2 is z, and other values are treated as y.
                const int direction = int(read_float(r.direction, c, 1));
                if (direction == 2) {  // seen end on: a circle
                    shape.kind = ColliderOutline::Kind::Circle;
                    shape.centre = o.transform_point(center).xy();
                    shape.radius = radius * std::max(sx, sy);
                    break;
                }
                shape.kind = ColliderOutline::Kind::Capsule;
                // Distance from the middle to a cap centre. Height 2 and radius 0.5 give 0.5; a
                // height below twice the radius gives 0, and both caps fall on one point.
                const float reach = std::max(0.0f, height / 2 - radius);
                Vec3 axis = direction == 0 ? Vec3{reach, 0, 0} : Vec3{0, reach, 0};
                shape.points = {o.transform_point(center - axis).xy(), o.transform_point(center + axis).xy()};
                // Scaled by the two axes across the capsule; the length is already scaled through
                // the cap centres.
                shape.radius = radius * (direction == 0 ? std::max(sy, sz) : std::max(sx, sz));
                break;
            }
            case Shape::None: continue;
        }
        out.push_back(std::move(shape));
    }
    return out;
}

}  // namespace wrapline
