/*
 * Builds a sphere that stays round under uneven scale: one factor for the radius, per-axis scaling
 * for the center.
 */
#include "engine/physics/sphere_collider.h"

namespace wrapline {

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }

ShapeDef SphereCollider::shape(Vec3 scale) const {
    // The namespace is spelled out because the parameter `scale` hides the function.
    return ShapeDef::sphere(radius * max_abs(scale), wrapline::scale(center, scale));
}

}  // namespace wrapline
