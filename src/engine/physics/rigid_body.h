#pragma once
// A rigid body on a scene object: its colliders move with the solver
// (dynamic) or only when code moves the object (kinematic). The scene names
// the frozen axes as texts; game code sets them as flags.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"

namespace wrapline {

class RigidBody : public Component {
public:
    static constexpr const char* kTypeName = "RigidBody";

    // Scene field "constraints": freeze_position_x/y/z, freeze_rotation_x/y/z,
    // freeze_rotation, freeze_all. Read once, when the body wakes.
    std::vector<std::string> constraint_names;
    bool kinematic = false;
    float mass = 1.0f;

    static void reflect(TypeBuilder<RigidBody>& t);

    void awake() override;

    void set_constraints(FreezeFlags flags);
    FreezeFlags constraints() const { return flags_; }
    static constexpr FreezeFlags freeze_all() { return kFreezeAll; }
    static constexpr FreezeFlags freeze_rotation() { return kFreezeRotation; }

    // Dynamic bodies only; frozen axes stay still. Before the body exists the
    // velocity is kept and given to it when it is made.
    void set_velocity(Vec3 velocity);
    Vec3 velocity() const;

    // Flags of constraint texts; texts it does not know go to `unknown`.
    static FreezeFlags parse_constraints(const std::vector<std::string>& names, std::vector<std::string>* unknown);
    // The shortest list of texts for the flags.
    static std::vector<std::string> constraint_names_of(FreezeFlags flags);

private:
    friend class PhysicsSystem;
    FreezeFlags flags_ = 0;
    std::optional<Vec3> pending_velocity_;
};

}  // namespace wrapline
