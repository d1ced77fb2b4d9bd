#pragma once
// Ties scene objects to the physics worlds: every object with colliders gets a
// body (3D or 2D), kept in step with the object's transform, scale, colliders
// and active flag; each fixed step runs the physics tick and then delivers the
// contact and trigger events to the components of both objects.
//
// Each step, in order: sync (new and changed colliders, removed ones, active
// flags, objects moved by code since the last step are teleported, except
// kinematic bodies, which travel there during the tick and push what they
// meet; the gravity handed in by set_scene_gravity, none by default),
// one tick of both worlds, dynamic bodies' poses back into their objects
// (frozen axes never change), then the events. Events are skipped when an
// object was destroyed or deactivated, also by an earlier handler of the
// same step; such an object's pairs are dropped with no end, then or later.
//
// Body kinds: 3D colliders without a RigidBody make a static body, with one a
// dynamic or kinematic body. Solid and trigger colliders of one object make
// two bodies with the same user id. 2D: a kinematic RigidBody2D is simulated
// as a weightless dynamic body put back onto its object every step, so it
// reports contacts with colliders that have no body (Box2D pairs a kinematic
// body with dynamic ones only).
//
// A trigger hook names the other side's first collider of the body that
// touched. A change of body kind or mass makes a new body: its pairs are
// dropped silently and begin anew. A collider the world refuses (a zero
// size, a bad capsule axis) is logged once and tried again when it changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"

namespace wrapline {

class GameObject;
class RigidBody;
class RigidBody2D;

class PhysicsSystem : public Subsystem {
public:
    explicit PhysicsSystem(Context& context);
    ~PhysicsSystem() override;

    PhysicsWorld& world() { return *world_; }
    PhysicsWorld2D& world_2d() { return *world_2d_; }

    // The body's user id of an object, and back.
    static uint64_t user_of(const GameObject& object) { return pack(object.id()); }
    static ObjectId object_of(uint64_t user) { return unpack_object(user); }

    // The nearest active object whose 3D collider the ray hits (triggers
    // included) or whose 2D collider contains the ray's x, y (by depth).
    GameObject* pick(Vec3 from, Vec3 to);

    void fixed_step(Context& rt) override;

    // The gravity of a scene that has just loaded (none: zero); both worlds
    // take it at the next step, over any set on them directly meanwhile.
    void set_scene_gravity(std::optional<Vec3> gravity);

    // The object's colliders or bodies changed; the next step looks again.
    // Collider and rigid body components call this when they wake.
    void track(GameObject& object);

    // Puts the object's 3D bodies in a pair group: bodies of one nonzero group
    // never pair, nor a body and the group it is kept clear of. It holds while
    // the object keeps a collider or a rigid body; an object without either is
    // left alone (call again once it has one). A rope keeps its pieces and ends
    // apart this way.
    void set_pair_group(GameObject& object, uint64_t group, uint64_t clear_of = 0);

    // The object's bodies as of the last step; null ids when it has none.
    BodyId solid_body(const GameObject& object) const;
    BodyId trigger_body(const GameObject& object) const;
    Body2DId body_2d(const GameObject& object) const;

    // Velocity of the body behind a rigid body; false / nullopt before it exists.
    bool set_velocity(RigidBody& body, Vec3 velocity);
    std::optional<Vec3> velocity(const RigidBody& body) const;
    bool set_velocity_2d(RigidBody2D& body, Vec2 velocity);
    std::optional<Vec2> velocity_2d(const RigidBody2D& body) const;

    // Objects with colliders or rigid bodies that the system keeps in step.
    size_t tracked_count() const;

private:
    struct State;
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<PhysicsWorld2D> world_2d_;
    std::unique_ptr<State> state_;
};

}  // namespace wrapline
