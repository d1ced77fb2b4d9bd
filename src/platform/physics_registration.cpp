/*
 * Adds the 3D and 2D body and collider types to a type registry, and gives a runtime its physics
 * subsystem, which then answers the pointer's picks.
 */
#include "platform/physics_registration.h"

#include "platform/box_collider.h"
#include "platform/box_collider_2d.h"
#include "platform/capsule_collider.h"
#include "platform/circle_collider_2d.h"
#include "platform/physics_system.h"
#include "platform/pointer_input.h"
#include "platform/polygon_collider_2d.h"
#include "platform/rigid_body.h"
#include "platform/rigid_body_2d.h"
#include "platform/sphere_collider.h"

namespace wrapline {

void register_physics_types(TypeRegistry& types) {
    // RigidBody stands for the whole set: once it is registered, a further call adds nothing.
    if (types.find(RigidBody::kTypeName)) return;
    types.add<RigidBody>();
    types.add<Collider>();
    types.add<BoxCollider>();
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<RigidBody2D>();
    types.add<Collider2D>();
    types.add<BoxCollider2D>();
    types.add<CircleCollider2D>();
    types.add<PolygonCollider2D>();
}

void install_physics(Runtime& runtime) {
    PhysicsSystem* physics = runtime.subsystem<PhysicsSystem>();
    if (!physics) physics = &runtime.add_subsystem<PhysicsSystem>(runtime);
    // The picker keeps a plain pointer to the subsystem, which the runtime owns. Without a
    // PointerInput no picker is set, so that one must be added first.
    if (PointerInput* pointer = runtime.subsystem<PointerInput>())
        pointer->set_picker([physics](Vec3 from, Vec3 to) { return physics->pick(from, to); });
}

}  // namespace wrapline
