/*
 * Builds a box shape from half the absolute scaled size, so a mirrored scale still gives positive
 * extents, while the centre keeps the scale's sign.
 */
#include "engine/physics/box_collider.h"

namespace wrapline {

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size); }

ShapeDef BoxCollider::shape(Vec3 scale) const {
    return ShapeDef::box(wrapline::scale(abs(size), abs(scale)) * 0.5f, wrapline::scale(center, scale));
}

}  // namespace wrapline
