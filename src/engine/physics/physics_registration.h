#pragma once
// The physics component types and the physics system of a runtime context.

namespace wrapline {

class Context;
class TypeRegistry;

// RigidBody, the 3D colliders (Collider base, box, sphere, capsule),
// RigidBody2D and the 2D colliders. Registering twice does nothing.
void register_physics_types(TypeRegistry& types);

// Adds the PhysicsSystem (once) and returns it. Scene gravity reaches it
// through PhysicsSystem::set_scene_gravity (the runtime hands it on).
class PhysicsSystem& install_physics(Context& context);

}  // namespace wrapline
