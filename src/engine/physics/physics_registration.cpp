/*
 * Enters the physics component types in a type registry and gives a context its physics system;
 * both functions look for earlier work first, so repeated calls are harmless.
 */
#include "engine/physics/physics_registration.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/sphere_collider.h"

namespace wrapline {

// RigidBody stands for the whole set: once it is found, nothing below is added. Collider precedes
// BoxCollider and CapsuleCollider, which name it as Base.
void register_physics_types(TypeRegistry& types) {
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

PhysicsSystem& install_physics(Context& context) {
    if (PhysicsSystem* physics = context.subsystem<PhysicsSystem>()) return *physics;
    return context.add_subsystem<PhysicsSystem>(context);
}

}  // namespace wrapline
