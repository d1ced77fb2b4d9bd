/*
 * Scales the radius by the larger absolute x or y scale, so 0.5 at scale (-3, 2) becomes 1.5, and
 * leaves centre and sensor flag to finish.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace wrapline {

void CircleCollider2D::reflect(TypeBuilder<CircleCollider2D>& t) { t.field("radius", &CircleCollider2D::radius); }

Shape2DDef CircleCollider2D::shape(Vec3 scale) const {
    return finish(Shape2DDef::circle(radius * std::max(std::fabs(scale.x), std::fabs(scale.y))), scale);
}

}  // namespace wrapline
