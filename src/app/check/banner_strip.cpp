/*
 * Finds buttons and world objects of a scene that reach into the bottom banner's strip. Everything
 * is compared in logical screen pixels with y counted up from the bottom edge. Canvas buttons
 * already have their rectangle in those units, while sprites and colliders are carried through
 * their parents' transforms and then through the scene's first camera by LowestPoint. The level
 * menu is judged by the lowest row its grid would produce.
 */
#include "app/check/banner_strip.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "app/check/scene_specs.h"
#include "engine/core/type_registry.h"
#include "engine/assets/assets.h"

namespace wrapline {

namespace {

// A 2D affine map: world = m * local, for the x-y plane the game draws.
struct Affine {
    // The defaults are the identity map.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx, y' = c x + d y + ty
    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // The order matters: `local` is applied first, then this map. If this doubles and moves by
    // (10, 0), and `local` moves by (3, 0), the result moves by 2 * 3 + 10 = 16 in x.
    Affine then(const Affine& local) const {  // this * local
        return {a * local.a + b * local.c, a * local.b + b * local.d, c * local.a + d * local.c,
                c * local.b + d * local.d, a * local.tx + b * local.ty + tx, c * local.tx + d * local.ty + ty};
    }
};

// Scales, then turns about z, then moves. With scale (2, 1), a turn of 90 degrees and position (5,
// 0), the local point (1, 0) lands on (5, 2).
Affine local_of(const ObjectSpec& o) {
    const float turn = o.rotation.z * 3.14159265f / 180.0f;
    const float cs = std::cos(turn), sn = std::sin(turn);
    return {cs * o.scale.x, -sn * o.scale.y, sn * o.scale.x, cs * o.scale.y, o.position.x, o.position.y};
}

// Recurses up to the root, so the root's map is applied last.
Affine world_of(const ObjectSpec& o) {
    return o.parent ? world_of(*o.parent).then(local_of(o)) : local_of(o);
}

// Empty both when the field is not set and when it holds another type, so one value_or at the
// caller covers both cases.
template <class T>
std::optional<T> plain(const ComponentSpec& c, const char* field) {
    const ValueSpec* v = field_value(c, field);
    if (!v) return std::nullopt;
    if (const T* value = std::get_if<T>(&v->plain)) return *value;
    return std::nullopt;
}

bool under_canvas(const ObjectSpec& o) {
    for (const ObjectSpec* p = &o; p; p = p->parent)
        if (carries(*p, "Canvas")) return true;
    return false;
}

// Rounds to one decimal for the messages: 112.46 reads 112.5.
std::string number(float v) {
    std::ostringstream out;
    out << std::round(v * 10) / 10;
    return out.str();
}

// The lowest screen y of what an object shows or collides with, if anything.
class LowestPoint {
public:
    LowestPoint(const Assets& assets, float eye_y, float size) : assets_(assets), eye_y_(eye_y), size_(size) {}

    // Takes the minimum over all measured components of the object; the result stays empty when it
    // has none, which the caller reads as nothing to check.
    std::optional<float> of(const ObjectSpec& o) const {
        const Affine world = world_of(o);
        std::optional<float> lowest;
        auto take = [&](Vec2 local) {
            const float y = to_screen_y(world.apply(local).y);
            lowest = lowest ? std::min(*lowest, y) : y;
        };
        // All four corners are needed, because after a turn or a negative scale any of them can be
        // the lowest.
        auto box = [&](Vec2 centre, Vec2 half) {
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) take({centre.x + sx * half.x, centre.y + sy * half.y});
        };
        for (const ComponentSpec& c : o.components) {
            const std::string& type = c.type->name;
            const Vec3 centre3 = plain<Vec3>(c, "center").value_or(Vec3{});
            const Vec2 centre{centre3.x, centre3.y};
            if (type == "SpriteRenderer") {
                const std::string sprite = plain<std::string>(c, "sprite").value_or("");
                const SpriteInfo* info = assets_.sprite(sprite);
                if (!info) continue;
                const float w = info->world_size;
                // world_size is the width, and the height follows the atlas rectangle's
                // proportions: 200 x 100 at world size 2 is 1 high. A rectangle without width is
                // taken as square, which avoids dividing by zero.
                const float h = info->atlas_rect.w > 0 ? w * info->atlas_rect.h / info->atlas_rect.w : w;
                box({0, 0}, {w / 2, h / 2});
            } else if (type == "BoxCollider" || type == "BoxCollider2D") {
                const Vec3 s = plain<Vec3>(c, "size").value_or(Vec3{1, 1, 1});
                box(centre, {s.x / 2, s.y / 2});
            } else if (type == "SphereCollider" || type == "CircleCollider2D") {
                const float r = plain<float>(c, "radius").value_or(0.5f);
                box(centre, {r, r});
            } else if (type == "CapsuleCollider") {
                const float r = plain<float>(c, "radius").value_or(0.5f);
                // A capsule is at least as long as its diameter: radius 0.5 with height 0.6 counts
                // as 1 high.
                const float h = std::max(plain<float>(c, "height").value_or(2.0f), 2 * r);
                const int axis = plain<int>(c, "direction").value_or(1);
                // Direction 0 lies along x and 1 along y; any other value points out of the drawn
                // plane, leaving just the radius both ways.
                box(centre, axis == 0 ? Vec2{h / 2, r} : axis == 1 ? Vec2{r, h / 2} : Vec2{r, r});
            }
        }
        return lowest;
    }

private:
    float to_screen_y(float world_y) const {
        // `size_` is half the visible height in world units, so size 5 gives 1280 / 10 = 128
        // pixels per unit. A point 4 units below the eye is then at 640 - 512 = 128, clear of the
        // strip, and one 4.2 below at 102.4, inside it. The floor on the size keeps a zero or
        // negative one from breaking the division.
        const float ppu = kScreenHeight / (2 * std::max(size_, 1e-6f));
        return kScreenHeight / 2 + (world_y - eye_y_) * ppu;
    }

    const Assets& assets_;
    float eye_y_, size_;
};

std::optional<Rect> rect_of(const ObjectSpec& o) {
    for (const ComponentSpec& c : o.components)
        if (auto r = plain<Rect>(c, "rect")) return r;
    return std::nullopt;
}

}  // namespace

void check_banner_strip(const SceneDoc& doc, const Assets& assets, std::vector<std::string>& problems) {
    const ObjectSpec* camera = nullptr;
    for_each_object(doc, [&](const SceneDoc& in, const ObjectSpec& o) {
        // The first camera of the scene itself wins; cameras in prefabs are passed over.
        if (&in == &doc && !camera && carries(o, "Camera")) camera = &o;
    });
    std::optional<LowestPoint> world;
    if (camera) {
        const ComponentSpec* c = component_of(*camera, "Camera");
        world.emplace(assets, world_of(*camera).apply({0, 0}).y, plain<float>(*c, "size").value_or(5.0f));
    }
    const std::string strip = "the bottom banner's strip (" + number(kBannerStripHeight) + " pixels up)";
    for_each_object(doc, [&](const SceneDoc& in, const ObjectSpec& o) {
        if (&in != &doc) return;  // a prefab's objects stand where code puts them
        if (under_canvas(o)) {
            if (carries(o, "Button"))
                if (const std::optional<Rect> r = rect_of(o); r && r->y < kBannerStripHeight)
                    problems.push_back(place(doc, o, "Button") + ": the button reaches down to y " + number(r->y) +
                                       ", into " + strip);
            if (const ComponentSpec* menu = component_of(o, "SelectLevelButtonManager")) {
                const ObjectSpec* button = referenced_object(*menu, "LevelButton");
                const std::optional<Rect> first = button ? rect_of(*button) : std::nullopt;
                const int columns = std::max(1, plain<int>(*menu, "Columns").value_or(4));
                const int per_page = std::max(1, plain<int>(*menu, "LevelsPerPage").value_or(24));
                const float spacing = plain<float>(*menu, "RowSpacing").value_or(150);
                // Rounds up, so a part-filled last row counts: 24 buttons in 4 columns make 6
                // rows, 25 make 7. The lower bound of 1 on the columns keeps the division valid.
                const int rows = (per_page + columns - 1) / columns;
                // Rows go down from the template button by the spacing: with 6 rows 150 apart, a
                // first row at y 850 puts the last at 850 - 750 = 100, inside the strip. Without a
                // template rectangle the value equals the strip's height, so the test below stays
                // silent.
                const float lowest = first ? first->y - spacing * float(rows - 1) : kBannerStripHeight;
                if (lowest < kBannerStripHeight)
                    problems.push_back(place(doc, o, "SelectLevelButtonManager") + ": its lowest row of level buttons "
                                       "reaches down to y " + number(lowest) + ", into " + strip);
            }
            return;
        }
        // Without a camera there is no way to place world objects on the screen, so only canvas
        // objects are checked.
        if (!world) return;
        if (const std::optional<float> low = world->of(o); low && *low < kBannerStripHeight)
            problems.push_back(place(doc, o) + ": it shows down to screen y " + number(*low) + ", into " + strip);
    });
}

}  // namespace wrapline
