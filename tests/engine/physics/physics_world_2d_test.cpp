/*
 * Pins down what the 2D physics world reports and what it refuses. In the contact cases a row's
 * lambda drives a fresh Scene2D, which records the world's events after each step, and the
 * resulting transcript is compared with the row's text; both the order of events and the step they
 * come on are therefore under test. A second table spoils a good body definition in one place and
 * expects a refusal with a message. The remaining tests call the world directly to check handles,
 * angle units, point queries and how long events last.
 */
#include "engine/physics/physics_world_2d.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/physics_transcript.h"

namespace wrapline {
namespace {

// The step counts in the transcripts depend on this value: at speed 5 a body moves 0.1 per step,
// so a change here shifts the events of the cases that use a velocity.
constexpr float kDt = 0.02f;

// A world plus a transcript of its events: ". begin(1,2) .x3 end(1,2)", users
// in event order, "." for a step without events, runs collapsed.
struct Scene2D {
    PhysicsWorld2D world;
    testing::Transcript events;

    Body2DId add(BodyKind kind, uint64_t user, Vec2 position, std::vector<Shape2DDef> shapes,
                 float gravity_scale = 1) {
        Body2DDef def;
        def.user = user;
        def.kind = kind;
        def.position = position;
        def.shapes = std::move(shapes);
        def.gravity_scale = gravity_scale;
        Body2DId id = world.add_body(def);
        EXPECT_FALSE(id.is_null()) << world.last_error();
        return id;
    }

    // A code-moved object that reports contacts: dynamic, no gravity.
    Body2DId add_mover(uint64_t user, Vec2 position, Shape2DDef shape) {
        // Box2D makes no contact between two bodies unless one of them is dynamic, so a mover has
        // to be dynamic to meet static boxes. Gravity scale 0 keeps it where the code put it.
        return add(BodyKind::Dynamic, user, position, {shape}, 0);
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Events last until the next step, so they are recorded after each one; recording once
            // after n steps would lose the earlier ones.
            world.step(kDt);
            testing::record_step(world, events);
        }
    }

    std::string transcript() const { return events.counted(); }
};

// Box sizes are full lengths, so this box reaches 0.5 from its centre. With the circle below,
// touching starts when the centres are 1.0 apart along x.
const Shape2DDef kUnitBox = Shape2DDef::box({1, 1});
const Shape2DDef kCircle = Shape2DDef::circle(0.5f);

Shape2DDef sensor(Shape2DDef s) {
    s.sensor = true;
    return s;
}

struct ContactCase2D {
    const char* name;
    std::function<void(Scene2D&)> run;
    const char* expected;
};

const ContactCase2D kCases[] = {
    {"circle_moving_into_box_begins_once",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {kUnitBox});
         Body2DId c = s.add_mover(2, {-3, 0}, kCircle);
         // At 0.1 per step the circle needs 20 steps from -3 to -1, where its edge meets the face.
         // Box2D looks for contacts before it moves bodies, so begin comes on step 21; the last 4
         // steps are silent because a lasting contact adds nothing.
         s.world.set_linear_velocity(c, {5, 0});
         s.step(25);  // the box stops it and it rests against the face
         s.world.set_transform(c, {-5, 0}, 0);
         s.step();
     },
     ".x20 begin(1,2) .x4 end(1,2)"},
    {"teleported_mover_enters_and_leaves_a_box",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {kUnitBox});
         Body2DId c = s.add_mover(2, {-5, 0}, kCircle);
         s.step();
         s.world.set_transform(c, {0.8f, 0}, 0);
         s.step(2);
         s.world.set_transform(c, {5, 0}, 0);
         s.step();
     },
     ". begin(1,2) . end(1,2)"},
    {"kinematic_never_touches_static",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {kUnitBox});
         s.add(BodyKind::Kinematic, 2, {0.5f, 0}, {kCircle});
         s.step(3);
     },
     ".x3"},
    // Box2D meets the new contact (the head of its list) before the broken
    // one; events keep the order it reported them in.
    {"moving_from_one_box_to_another_in_one_step",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {-2, 0}, {kUnitBox});
         s.add(BodyKind::Static, 2, {2, 0}, {kUnitBox});
         // The circle's edge at -1.7 lies inside the first box, which ends at -1.5. The jump to
         // 1.2 mirrors this, so one step breaks a contact and makes another.
         Body2DId c = s.add_mover(3, {-1.2f, 0}, kCircle);
         s.step();
         s.world.set_transform(c, {1.2f, 0}, 0);
         s.step();
     },
     "begin(1,3) begin(2,3) end(1,3)"},
    {"several_colliders_of_one_body_give_one_pair",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {Shape2DDef::box({4, 1})});
         // A capsule-like body: a box with a circle at each end.
         Body2DId c = s.add(BodyKind::Dynamic, 2, {0, 0.7f},
                            {Shape2DDef::box({2, 0.5f}), Shape2DDef::circle(0.25f, {-1, 0}),
                             Shape2DDef::circle(0.25f, {1, 0})},
                            0);
         s.step(2);
         s.world.set_transform(c, {0, 5}, 0);
         s.step();
     },
     "begin(1,2) . end(1,2)"},
    {"sensor_crossed_reports_enter_and_leave",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {sensor(kUnitBox)});
         Body2DId c = s.add_mover(2, {-2, 0}, Shape2DDef::circle(0.25f));
         // The circle touches the sensor from -0.75 to 0.75. After 13 steps it is at -0.7 and step
         // 14 reports the enter; after 28 it is at 0.8 and step 29 reports the leave.
         s.world.set_linear_velocity(c, {5, 0});
         s.step(40);
         // A sensor never pushes.
         EXPECT_FLOAT_EQ(s.world.get_linear_velocity(c)->x, 5.0f);
     },
     ".x13 enter(1,2) .x14 leave(1,2) .x11"},
    {"sensor_on_the_mover_is_named_first",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {kUnitBox});
         // Here the moving circle is the sensor, so the pair reads (2,1): the sensor's user goes
         // first, although its body was added last.
         Body2DId c = s.add_mover(2, {-5, 0}, sensor(kCircle));
         s.step();
         s.world.set_transform(c, {0.5f, 0}, 0);
         s.step();
         s.world.set_transform(c, {-5, 0}, 0);
         s.step();
     },
     ". enter(2,1) leave(2,1)"},
    {"removed_during_contact_sends_no_end",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {kUnitBox});
         Body2DId c = s.add_mover(2, {0.8f, 0}, kCircle);
         s.step(2);
         s.world.remove_body(c);
         s.step(2);
         // The freed slot is reused: its new body must begin afresh.
         s.add_mover(3, {0.8f, 0}, kCircle);
         s.step();
     },
     "begin(1,2) .x3 begin(1,3)"},
    {"disabled_during_contact_sends_no_end_and_begins_again",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {kUnitBox});
         Body2DId c = s.add_mover(2, {0.8f, 0}, kCircle);
         s.step(2);
         s.world.set_enabled(c, false);
         s.step(2);
         s.world.set_enabled(c, true);
         s.step();
     },
     "begin(1,2) .x3 begin(1,2)"},
    {"sleeping_body_teleported_into_sensor_enters",
     [](Scene2D& s) {
         s.add(BodyKind::Static, 1, {}, {sensor(kUnitBox)});
         Body2DId c = s.add_mover(2, {-5, 0}, kCircle);
         // 60 steps are 1.2 seconds of rest, longer than the half second after which Box2D by
         // default puts a body to sleep. The jump must be noticed all the same.
         s.step(60);
         s.world.set_transform(c, {0, 0}, 0);
         s.step();
     },
     ".x60 enter(1,2)"},
};

class ContactEvents2D : public ::testing::TestWithParam<ContactCase2D> {};

TEST_P(ContactEvents2D, Transcript) {
    Scene2D scene;
    GetParam().run(scene);
    EXPECT_EQ(scene.transcript(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld2D, ContactEvents2D, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld2D, EventsWaitForTheStepAndLastUntilTheNext) {
    Scene2D s;
    s.add(BodyKind::Static, 1, {}, {kUnitBox});
    Body2DId c = s.add_mover(2, {-5, 0}, kCircle);
    s.world.set_transform(c, {0.8f, 0}, 0);
    EXPECT_TRUE(s.world.events().empty());
    s.step();
    ASSERT_EQ(s.world.events().size(), 1u);
    s.world.remove_body(c);
    EXPECT_EQ(s.world.events().size(), 1u) << "removal must not touch this step's events";
    EXPECT_EQ(s.world.events()[0].kind, ContactKind::Begin);
    s.step();
    EXPECT_TRUE(s.world.events().empty());
}

TEST(PhysicsWorld2D, StaleHandlesReadAsInvalid) {
    Scene2D s;
    Body2DId a = s.add_mover(1, {}, kCircle);
    ASSERT_TRUE(s.world.remove_body(a));
    EXPECT_FALSE(s.world.is_valid(a));
    EXPECT_FALSE(s.world.remove_body(a));
    EXPECT_FALSE(s.world.set_transform(a, {1, 1}, 0));
    EXPECT_FALSE(s.world.set_linear_velocity(a, {1, 1}));
    EXPECT_FALSE(s.world.set_enabled(a, false));
    EXPECT_FALSE(s.world.get_transform(a).has_value());
    EXPECT_FALSE(s.world.is_valid(Body2DId{}));
    // The new body takes over the freed index, so the ids must differ in something else. Otherwise
    // the old id would move this body away from {3, 0}.
    Body2DId b = s.add_mover(2, {3, 0}, kCircle);
    EXPECT_EQ(b.index, a.index);
    EXPECT_NE(b, a);
    EXPECT_FALSE(s.world.set_transform(a, {0, 0}, 0));
    EXPECT_EQ(s.world.get_transform(b)->position, (Vec2{3, 0}));
    EXPECT_EQ(s.world.body_count(), 1u);
}

TEST(PhysicsWorld2D, TransformInDegreesAndGravityZeroUntilSet) {
    Scene2D s;
    EXPECT_EQ(s.world.gravity(), (Vec2{0, 0}));
    Body2DId c = s.add(BodyKind::Dynamic, 1, {}, {kUnitBox});
    s.world.set_transform(c, {1, 2}, 90);
    s.step(5);
    Pose2D pose = *s.world.get_transform(c);
    EXPECT_EQ(pose.position, (Vec2{1, 2}));
    EXPECT_NEAR(pose.angle, 90, 1e-4f);
    s.world.set_gravity({0, -10});
    s.step();
    EXPECT_LT(s.world.get_transform(c)->position.y, 2.0f);
}

TEST(PhysicsWorld2D, BodiesAtAPoint) {
    Scene2D s;
    Body2DId box = s.add(BodyKind::Static, 1, {}, {kUnitBox});
    Body2DId zone = s.add(BodyKind::Static, 2, {0.4f, 0}, {sensor(kUnitBox)});
    // The slanted edge is x + y = 1, measured from the corner at 5. The point {5.8, 0.8} lies
    // within the bounding square but sums to 1.6, so bounds alone would give a false hit.
    Body2DId tri = s.add(BodyKind::Static, 3, {5, 0}, {Shape2DDef::polygon({{0, 0}, {1, 0}, {0, 1}})});
    EXPECT_EQ(s.world.bodies_at({0.2f, 0}), (std::vector<Body2DId>{box, zone}));
    EXPECT_EQ(s.world.bodies_at({-0.3f, 0}), (std::vector<Body2DId>{box}));
    EXPECT_EQ(s.world.bodies_at({5.2f, 0.2f}), (std::vector<Body2DId>{tri}));
    EXPECT_TRUE(s.world.bodies_at({5.8f, 0.8f}).empty());  // past the diagonal
    s.world.set_enabled(box, false);
    EXPECT_EQ(s.world.bodies_at({-0.3f, 0}), (std::vector<Body2DId>{}));
}

struct BadDefCase2D {
    const char* name;
    std::function<void(Body2DDef&)> spoil;
    const char* message;
};

class BadBodyDef2D : public ::testing::TestWithParam<BadDefCase2D> {};

TEST_P(BadBodyDef2D, IsRefusedWithAMessage) {
    Body2DDef def;
    def.user = 42;
    def.shapes = {kUnitBox};
    PhysicsWorld2D world;
    // The definition has to be good before it is spoiled, or the refusal would prove nothing about
    // the row's change.
    ASSERT_EQ(check_body_def(def), "");
    GetParam().spoil(def);
    EXPECT_THAT(check_body_def(def), ::testing::HasSubstr(GetParam().message));
    EXPECT_TRUE(world.add_body(def).is_null());
    EXPECT_THAT(world.last_error(), ::testing::HasSubstr("user 42"));
    EXPECT_THAT(world.last_error(), ::testing::HasSubstr(GetParam().message));
    EXPECT_EQ(world.body_count(), 0u);
}

// The rows try to break one rule at a time, so that the expected message is the one given. The
// collinear points enclose nothing; the welded ones form a triangle of area 0.0005, but two of
// them are 0.001 apart, too close for Box2D to keep as separate points.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld2D, BadBodyDef2D,
    ::testing::Values(
        BadDefCase2D{"no_shape", [](Body2DDef& d) { d.shapes.clear(); }, "at least one shape"},
        BadDefCase2D{"flat_box", [](Body2DDef& d) { d.shapes[0].size.y = 0; }, "box size"},
        BadDefCase2D{"zero_radius", [](Body2DDef& d) { d.shapes = {Shape2DDef::circle(0)}; }, "radius"},
        BadDefCase2D{"two_points", [](Body2DDef& d) { d.shapes = {Shape2DDef::polygon({{0, 0}, {1, 0}})}; },
                     "3 to 8 points"},
        BadDefCase2D{"nine_points",
                     [](Body2DDef& d) {
                         std::vector<Vec2> ring;
                         // Steps of 0.7 radians end at 5.6, short of a full turn, so the nine
                         // points are distinct and convex and fail by their number alone.
                         for (int i = 0; i < 9; ++i)
                             ring.push_back({std::cos(float(i) * 0.7f), std::sin(float(i) * 0.7f)});
                         d.shapes = {Shape2DDef::polygon(ring)};
                     },
                     "3 to 8 points"},
        BadDefCase2D{"collinear_points",
                     [](Body2DDef& d) { d.shapes = {Shape2DDef::polygon({{0, 0}, {1, 0}, {2, 0}})}; }, "no area"},
        BadDefCase2D{"welded_points",
                     [](Body2DDef& d) { d.shapes = {Shape2DDef::polygon({{0, 0}, {1, 0}, {1, 0.001f}})}; },
                     "no area"},
        BadDefCase2D{"nan_position", [](Body2DDef& d) { d.position.y = std::nanf(""); }, "position"},
        BadDefCase2D{"negative_density", [](Body2DDef& d) { d.shapes[0].density = -1; }, "density"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld2D, PolygonOfEightPointsIsAccepted) {
    std::vector<Vec2> ring;
    for (int i = 0; i < 8; ++i) ring.push_back({std::cos(float(i) * kPi / 4), std::sin(float(i) * kPi / 4)});
    Scene2D s;
    // The ring has radius 1 and is shifted to 3. Point 3.9 is just inside its corner at 4, while
    // point 0.5 would be a hit if the offset were dropped.
    s.add(BodyKind::Static, 1, {}, {Shape2DDef::polygon(ring, {3, 0})});
    EXPECT_EQ(s.world.bodies_at({3.9f, 0}).size(), 1u);
    EXPECT_TRUE(s.world.bodies_at({0.5f, 0}).empty());
}

TEST(PhysicsWorld2D, BadStepIsRefused) {
    Scene2D s;
    s.world.step(-1);
    EXPECT_THAT(s.world.last_error(), ::testing::HasSubstr("time step"));
    EXPECT_FALSE(s.world.set_transform(s.add_mover(1, {}, kCircle), {std::nanf(""), 0}, 0));
}

}  // namespace
}  // namespace wrapline
