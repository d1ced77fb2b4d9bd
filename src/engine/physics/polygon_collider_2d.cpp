/*
 * Scales the points by the object's x and y scale, drops z, and passes the polygon through
 * finish() with the same scale.
 */
#include "engine/physics/polygon_collider_2d.h"

namespace wrapline {

void PolygonCollider2D::reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.field("points", &PolygonCollider2D::points);
}

Shape2DDef PolygonCollider2D::shape(Vec3 scale) const {
    std::vector<Vec2> scaled;
    scaled.reserve(points.size());
    for (Vec3 p : points) scaled.push_back({p.x * scale.x, p.y * scale.y});
    return finish(Shape2DDef::polygon(std::move(scaled)), scale);
}

}  // namespace wrapline
