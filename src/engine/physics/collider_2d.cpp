/*
 * Exposes the shared 2D fields, reports the owning object to the physics system on awake if there
 * is one, and completes the shapes that derived colliders build.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/context.h"
#include "engine/physics/physics_system.h"

namespace wrapline {

void Collider2D::reflect(TypeBuilder<Collider2D>& t) {
    t.field("center", &Collider2D::center).field("trigger", &Collider2D::trigger);
}

void Collider2D::awake() {
    if (PhysicsSystem* physics = context().subsystem<PhysicsSystem>()) physics->track(object());
}

Shape2DDef Collider2D::finish(Shape2DDef shape, Vec3 scale) const {
    // The scale keeps its sign, so a centre x of 1 at scale -2 lands at -2.
    shape.center = {center.x * scale.x, center.y * scale.y};
    shape.sensor = trigger;
    return shape;
}

}  // namespace wrapline
