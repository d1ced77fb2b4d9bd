/*
 * Builds a 2D box from full, unhalved extents made positive against mirrored scales, then lets the
 * base class's finish add the centre and sensor flag.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace wrapline {

void BoxCollider2D::reflect(TypeBuilder<BoxCollider2D>& t) { t.field("size", &BoxCollider2D::size); }

Shape2DDef BoxCollider2D::shape(Vec3 scale) const {
    return finish(Shape2DDef::box({std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)}), scale);
}

}  // namespace wrapline
