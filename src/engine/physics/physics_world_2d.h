#pragma once
// The 2D physics world for line levels: bodies keyed by plain handles, one
// fixed tick per step(), begin/end events queued during the tick and read
// after it in the order they happened.
//
// Only pairs with a dynamic side collide: an object moved by code that must
// report contacts is a dynamic body with gravity_scale 0, moved by teleport.
// Kinematic bodies never touch static or kinematic ones.
//
// Events are per body pair: several colliders of one body touching the same
// other body give one begin and one end. A pair with a sensor side reports
// TriggerEnter/TriggerLeave instead. Removing or disabling a body drops its
// pairs with no end event, then or later.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace wrapline {

// Generation-checked: a removed body's id reads as invalid, never crashes.
struct Body2DTag;
using Body2DId = Handle<Body2DTag>;

enum class Shape2DKind : uint8_t { Box, Circle, Polygon };

struct Shape2DDef {
    static constexpr size_t kMaxPolygonPoints = 8;

    Shape2DKind kind = Shape2DKind::Box;
    Vec2 center;            // offset in the body's frame
    Vec2 size{1, 1};        // box, full width and height
    float radius = 0.5f;    // circle
    std::vector<Vec2> points;  // polygon, convex, 3 to 8 points around `center`
    bool sensor = false;
    float density = 1.0f;
    float friction = 0.4f;

    static Shape2DDef box(Vec2 size, Vec2 center = {});
    static Shape2DDef circle(float radius, Vec2 center = {});
    static Shape2DDef polygon(std::vector<Vec2> points, Vec2 center = {});
};

struct Body2DDef {
    uint64_t user = 0;  // the caller's id for the scene object
    BodyKind kind = BodyKind::Dynamic;
    Vec2 position;
    float angle = 0;  // degrees, counter-clockwise
    std::vector<Shape2DDef> shapes;
    float gravity_scale = 1.0f;
    bool fixed_rotation = false;
};

struct Pose2D {
    Vec2 position;
    float angle = 0;  // degrees
};

// a is the body with the lower index; for trigger events, the sensor's body.
struct ContactEvent2D {
    ContactKind kind = ContactKind::Begin;  // Begin, End, TriggerEnter or TriggerLeave
    Body2DId a, b;
    uint64_t user_a = 0, user_b = 0;
};

// Empty when the definition is usable, else what is wrong with it.
std::string check_body_def(const Body2DDef& def);

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // A null id when the definition is bad; last_error() says why.
    Body2DId add_body(const Body2DDef& def);
    // Drops the body and its pairs, with no end event. False for a stale id.
    bool remove_body(Body2DId id);
    bool is_valid(Body2DId id) const;
    const std::string& last_error() const;

    std::optional<uint64_t> user(Body2DId id) const;

    // A disabled body leaves the simulation: no contacts, no events.
    bool set_enabled(Body2DId id, bool enabled);
    bool is_enabled(Body2DId id) const;

    // Teleport and wake; contacts follow on the next step.
    bool set_transform(Body2DId id, Vec2 position, float angle_degrees);
    std::optional<Pose2D> get_transform(Body2DId id) const;
    bool set_linear_velocity(Body2DId id, Vec2 velocity);
    std::optional<Vec2> get_linear_velocity(Body2DId id) const;

    void set_gravity(Vec2 gravity);  // zero until set
    Vec2 gravity() const;

    // One fixed tick, then this tick's events.
    void step(float dt);
    // Valid until the next step(); removing bodies does not touch it, so a
    // dispatcher checks is_valid() on bodies an earlier handler may have removed.
    const std::vector<ContactEvent2D>& events() const;

    // Bodies with a collider (sensors included) containing the point, by index.
    std::vector<Body2DId> bodies_at(Vec2 point) const;

    size_t body_count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wrapline
