/*
 * Translates frozen axes between scene texts and flags, and passes velocity to and from the
 * physics system. awake() parses the texts before it has the object tracked, so the flags are
 * ready by then. A velocity the system does not take is held in pending_velocity_, which
 * velocity() reads back while the system has no value to give.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/context.h"
#include "engine/physics/physics_system.h"

namespace wrapline {

namespace {

struct NamedFlags {
    const char* name;
    FreezeFlags flags;
};

// Order matters: constraint_names_of() walks this table, and freeze_rotation must follow the three
// single rotation names it replaces.
constexpr NamedFlags kNames[] = {
    {"freeze_position_x", kFreezePositionX}, {"freeze_position_y", kFreezePositionY},
    {"freeze_position_z", kFreezePositionZ}, {"freeze_rotation_x", kFreezeRotationX},
    {"freeze_rotation_y", kFreezeRotationY}, {"freeze_rotation_z", kFreezeRotationZ},
    {"freeze_rotation", kFreezeRotation},    {"freeze_all", kFreezeAll},
};

}  // namespace

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    t.field("constraints", &RigidBody::constraint_names)
        .field("kinematic", &RigidBody::kinematic)
        .field("mass", &RigidBody::mass);
}

void RigidBody::awake() {
    std::vector<std::string> unknown;
    flags_ = parse_constraints(constraint_names, &unknown);
    if (!unknown.empty()) {
        std::string known;
        for (const NamedFlags& n : kNames) known += std::string(known.empty() ? "" : ", ") + n.name;
        for (const std::string& name : unknown)
            context().log().error("RigidBody on " + object().path() + ": unknown constraint \"" + name +
                                  "\" ignored (known: " + known + ")");
    }
    if (PhysicsSystem* physics = context().subsystem<PhysicsSystem>()) physics->track(object());
}

// Bits outside kFreezeAll are dropped, and the texts are rewritten so that both forms agree.
void RigidBody::set_constraints(FreezeFlags flags) {
    flags_ = flags & kFreezeAll;
    constraint_names = constraint_names_of(flags_);
}

void RigidBody::set_velocity(Vec3 velocity) {
    PhysicsSystem* physics = context().subsystem<PhysicsSystem>();
    if (!physics || !physics->set_velocity(*this, velocity)) pending_velocity_ = velocity;
}

Vec3 RigidBody::velocity() const {
    PhysicsSystem* physics = context().subsystem<PhysicsSystem>();
    if (auto v = physics ? physics->velocity(*this) : std::nullopt) return *v;
    return pending_velocity_.value_or(Vec3{});
}

FreezeFlags RigidBody::parse_constraints(const std::vector<std::string>& names, std::vector<std::string>* unknown) {
    FreezeFlags flags = 0;
    for (const std::string& name : names) {
        bool found = false;
        for (const NamedFlags& n : kNames)
            if (name == n.name) {
                flags |= n.flags;
                found = true;
            }
        // An unknown name adds no flag and does not stop the others; with a null `unknown` it is
        // skipped silently.
        if (!found && unknown) unknown->push_back(name);
    }
    return flags;
}

// Groups win over single names. Position x plus all three rotations first lists four names, then
// the freeze_rotation entry removes three and leaves freeze_position_x, freeze_rotation. Two
// rotations alone stay as single names.
std::vector<std::string> RigidBody::constraint_names_of(FreezeFlags flags) {
    if ((flags & kFreezeAll) == kFreezeAll) return {"freeze_all"};
    std::vector<std::string> out;
    for (const NamedFlags& n : kNames) {
        if (n.flags == kFreezeRotation) {
            if ((flags & kFreezeRotation) == kFreezeRotation) {
                // Replace the three single rotation names already listed.
                std::erase_if(out, [](const std::string& s) { return s.rfind("freeze_rotation_", 0) == 0; });
                out.push_back(n.name);
            }
            continue;
        }
        if (n.flags == kFreezeAll) continue;
        if (flags & n.flags) out.push_back(n.name);
    }
    return out;
}

}  // namespace wrapline
