#pragma once
// The 3D physics world: rigid bodies and colliders keyed by plain handles,
// one fixed tick per step(), contact and trigger events collected after the
// tick by diffing the touching pairs of this tick against the last one.
//
// It knows nothing of scene objects: each body carries the caller's `user` id.
// The contact response is per body, so a scene object with solid colliders and
// trigger colliders is added as two bodies with the same `user` (one with
// `trigger = true`). Bodies that share a nonzero `user` never pair, nor do
// bodies of one nonzero `group`, nor a body and the group it is kept clear of
// (a rope's pieces and its ends).
//
// A pair needs a non-static side: static never pairs with static, kinematic
// pairs with everything. Triggers report enter/leave only (no stay).
//
// Events: removing or disabling a body purges its pairs silently. It sends no
// end or leave then or later; a re-enabled body that still overlaps begins anew.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace wrapline {

// Generation-checked: a removed body's id reads as invalid, never crashes.
struct BodyTag;
using BodyId = Handle<BodyTag>;

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;                          // offset in the body's frame
    Vec3 half_extents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                  // sphere, capsule
    float height = 2.0f;                  // capsule, cap to cap
    int axis = 1;                         // capsule: 0 = x, 1 = y, 2 = z

    static ShapeDef box(Vec3 half_extents, Vec3 center = {});
    static ShapeDef sphere(float radius, Vec3 center = {});
    static ShapeDef capsule(float radius, float height, int axis = 1, Vec3 center = {});
};

// Freeze flags in world axes, any combination.
using FreezeFlags = uint8_t;
constexpr FreezeFlags kFreezePositionX = 1 << 0;
constexpr FreezeFlags kFreezePositionY = 1 << 1;
constexpr FreezeFlags kFreezePositionZ = 1 << 2;
constexpr FreezeFlags kFreezeRotationX = 1 << 3;
constexpr FreezeFlags kFreezeRotationY = 1 << 4;
constexpr FreezeFlags kFreezeRotationZ = 1 << 5;
constexpr FreezeFlags kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
constexpr FreezeFlags kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
constexpr FreezeFlags kFreezeAll = kFreezePosition | kFreezeRotation;

struct BodyDef {
    uint64_t user = 0;  // the caller's id for the scene object
    BodyKind kind = BodyKind::Dynamic;
    Vec3 position;
    Quat rotation;
    std::vector<ShapeDef> shapes;
    FreezeFlags freeze = 0;  // dynamic bodies only
    float mass = 1.0f;       // dynamic bodies only
    bool trigger = false;    // overlaps are reported, nothing is pushed
    uint64_t group = 0;      // nonzero: never pairs with a body of the same group
    uint64_t clear_of = 0;   // nonzero: never pairs with a body of this group
};

struct Pose {
    Vec3 position;
    Quat rotation;
};

// For Begin/Stay/End, a is the body with the lower index. For trigger events,
// a is a trigger body.
struct ContactEvent {
    ContactKind kind = ContactKind::Begin;
    BodyId a, b;
    uint64_t user_a = 0, user_b = 0;
};

struct QueryFilter {
    std::span<const uint64_t> ignore_users = {};             // bodies with these users are skipped
    std::function<bool(BodyId, uint64_t user)> ignore = {};  // true = skip this body
    uint64_t ignore_group = 0;  // nonzero: bodies of this pair group are skipped, before `ignore` is asked
    bool include_triggers = false;
};

struct RayHit {
    BodyId body;
    uint64_t user = 0;
    Vec3 point;
    Vec3 normal;
    float fraction = 0;  // along from -> to
};

// One collider in world space; only the dims of its kind are set.
struct WorldShape {
    BodyId body;
    uint64_t user = 0;
    bool trigger = false;
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;    // world centre
    Quat rotation;  // world rotation (the body's)
    Vec3 half_extents;
    float radius = 0;
    float height = 0;  // capsule, cap to cap
    int axis = 1;
};

// Empty when the definition is usable, else what is wrong with it.
std::string check_body_def(const BodyDef& def);

class PhysicsWorld {
public:
    // A pair touches when this step's narrowphase found a point closer than
    // this. Resting contacts sit at 0 or a hair below, so "< 0" would flicker.
    static constexpr float kContactSlop = 0.002f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A null id when the definition is bad; last_error() says why.
    BodyId add_body(const BodyDef& def);
    // Drops the body and its pairs, with no end event. False for a stale id.
    bool remove_body(BodyId id);
    bool is_valid(BodyId id) const;
    const std::string& last_error() const;

    std::optional<uint64_t> user(BodyId id) const;
    std::optional<BodyKind> kind(BodyId id) const;

    // A disabled body leaves the world: no contacts, no events, no queries.
    bool set_enabled(BodyId id, bool enabled);
    bool is_enabled(BodyId id) const;
    // Moves the body into another pair group (see BodyDef). Its pairs are
    // dropped silently and found anew on the next step.
    bool set_group(BodyId id, uint64_t group, uint64_t clear_of);

    // Replaces the colliders (a rope piece that grew). A pair that still
    // touches afterwards continues; false and last_error() for bad shapes.
    bool set_shapes(BodyId id, std::vector<ShapeDef> shapes);
    bool set_constraints(BodyId id, FreezeFlags freeze);
    // Teleport: no swept velocity, wakes the body; contacts follow on the next step.
    bool set_transform(BodyId id, Vec3 position, Quat rotation);
    // A kinematic body travels there during the next step and pushes what it
    // meets; any other kind teleports.
    bool move_kinematic(BodyId id, Vec3 position, Quat rotation);
    std::optional<Pose> get_transform(BodyId id) const;
    // Dynamic bodies only; frozen position axes are masked out.
    bool set_linear_velocity(BodyId id, Vec3 velocity);
    std::optional<Vec3> get_linear_velocity(BodyId id) const;
    std::optional<Vec3> get_angular_velocity(BodyId id) const;
    bool is_sleeping(BodyId id) const;
    // A dynamic body of a pair group that its owner lays at the same pose
    // every step (a rope's piece), pushed by the solver to the same pose with
    // the same velocity each time, and paired only with bodies that join no
    // island (static, kinematic, triggers): it rests at the laid pose, out of
    // the solver and the integration, its contacts found as before. Any
    // change to the body, or a body that joins islands coming near, wakes it
    // as it was.
    bool is_resting(BodyId id) const;

    void set_gravity(Vec3 gravity);  // zero until set
    Vec3 gravity() const;

    // One fixed tick (0.02 s in the game), then this tick's events.
    void step(float dt);
    // Valid until the next step(); removing bodies does not touch it, so a
    // dispatcher checks is_valid() on bodies an earlier handler may have removed.
    const std::vector<ContactEvent>& events() const;

    // Nearest hit on the segment from -> to.
    std::optional<RayHit> raycast(Vec3 from, Vec3 to, const QueryFilter& filter = {}) const;
    // Colliders of bodies whose bounds overlap the box [min, max] in the z = 0 plane.
    std::vector<WorldShape> query_shapes_near(Vec2 min, Vec2 max, const QueryFilter& filter = {}) const;
    // The same into `out` (cleared first), so a caller asking every step reuses its room.
    void query_shapes_near(Vec2 min, Vec2 max, const QueryFilter& filter, std::vector<WorldShape>& out) const;

    size_t body_count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wrapline
