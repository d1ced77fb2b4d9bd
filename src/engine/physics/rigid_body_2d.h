#pragma once
// A 2D rigid body (line levels). Dynamic bodies are moved by the solver;
// kinematic ones only by code, and still report contacts with colliders
// that have no body.

#include <optional>

#include "engine/core/type_registry.h"
#include "engine/physics/physics_world_2d.h"

namespace wrapline {

class RigidBody2D : public Component {
public:
    static constexpr const char* kTypeName = "RigidBody2D";

    bool kinematic = false;
    float gravity_scale = 1.0f;

    static void reflect(TypeBuilder<RigidBody2D>& t);

    void awake() override;

    // Dynamic bodies only. Before the body exists the velocity is kept.
    void set_velocity(Vec2 velocity);
    Vec2 velocity() const;

private:
    friend class PhysicsSystem;
    std::optional<Vec2> pending_velocity_;
};

}  // namespace wrapline
