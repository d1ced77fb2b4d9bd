/*
 * Has its object tracked by the physics system on awake and passes velocity both ways. A velocity
 * the system does not take is held in pending_velocity_; reads ask the system first, then that
 * value, then give zero.
 */
#include "engine/physics/rigid_body_2d.h"

#include "engine/core/context.h"
#include "engine/physics/physics_system.h"

namespace wrapline {

void RigidBody2D::reflect(TypeBuilder<RigidBody2D>& t) {
    t.field("kinematic", &RigidBody2D::kinematic).field("gravity_scale", &RigidBody2D::gravity_scale);
}

void RigidBody2D::awake() {
    if (PhysicsSystem* physics = context().subsystem<PhysicsSystem>()) physics->track(object());
}

void RigidBody2D::set_velocity(Vec2 velocity) {
    PhysicsSystem* physics = context().subsystem<PhysicsSystem>();
    if (!physics || !physics->set_velocity_2d(*this, velocity)) pending_velocity_ = velocity;
}

Vec2 RigidBody2D::velocity() const {
    PhysicsSystem* physics = context().subsystem<PhysicsSystem>();
    if (auto v = physics ? physics->velocity_2d(*this) : std::nullopt) return *v;
    return pending_velocity_.value_or(Vec2{});
}

}  // namespace wrapline
