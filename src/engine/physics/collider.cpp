/*
 * Exposes the fields the 3D colliders share and, on awake, passes the owning object rather than
 * the collider to the physics system; in a context without that system, awake does nothing.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/physics/physics_system.h"

namespace wrapline {

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.field("center", &Collider::center).field("trigger", &Collider::trigger);
}

void Collider::awake() {
    if (PhysicsSystem* physics = context().subsystem<PhysicsSystem>()) physics->track(object());
}

Vec3 Collider::abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float Collider::max_abs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace wrapline
