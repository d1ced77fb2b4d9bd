/*
 * Checks which body pairs the 3D physics world reports, on which step and in what order, and how
 * velocities, frozen axes, teleports, handles, ray casts and area queries behave. Contact rows
 * drive a fresh Scene, whose step records the world's events, and the transcript must match the
 * row's text exactly. Solid contacts appear as begin, stay and end, triggers as enter and leave
 * without a stay. Queries read the world as it stands, so several tests ask them without stepping
 * first. Other tables vary a gap, a capsule axis, a freeze mask or a broken field over one shared
 * test.
 */
#include "engine/physics/physics_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/physics_transcript.h"

namespace wrapline {
namespace {

constexpr float kDt = 0.02f;

// A world plus a transcript of its events: ". begin(1,2) stay(1,2)x3 end(1,2)",
// users in event order, "." for a step without events, runs collapsed.
struct Scene {
    PhysicsWorld world;
    testing::Transcript events;

    // Trigger and freeze belong to the whole body here, and the body gets one shape; tests that
    // need a rotation or several shapes fill a BodyDef themselves. A refused body is reported with
    // the world's reason, but the case runs on with a null id.
    BodyId add(BodyKind kind, uint64_t user, Vec3 position, ShapeDef shape, bool trigger = false,
               FreezeFlags freeze = 0) {
        BodyDef def;
        def.user = user;
        def.kind = kind;
        def.position = position;
        def.shapes = {shape};
        def.trigger = trigger;
        def.freeze = freeze;
        BodyId id = world.add_body(def);
        EXPECT_FALSE(id.is_null()) << world.last_error();
        return id;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.step(kDt);
            testing::record_step(world, events);
        }
    }

    std::string transcript() const { return events.counted(); }
};

const ShapeDef kUnitBox = ShapeDef::box({0.5f, 0.5f, 0.5f});
const ShapeDef kBall = ShapeDef::sphere(0.5f);

struct ContactCase {
    const char* name;
    std::function<void(Scene&)> run;
    const char* expected;
};

const ContactCase kContactCases[] = {
    {"dynamic_resting_on_static",
     [](Scene& s) {
         s.world.set_gravity({0, -10, 0});
         s.add(BodyKind::Static, 1, {0, -0.5f, 0}, ShapeDef::box({5, 0.5f, 5}));
         // The floor's top is at 0 and so is the box's underside: the two start out just touching,
         // so begin comes on the first step and stay on the other 19. A flicker would show as an
         // end and a new begin.
         BodyId box = s.add(BodyKind::Dynamic, 2, {0, 0.5f, 0}, kUnitBox);
         s.step(20);  // a resting contact must not flicker
         s.world.set_transform(box, {0, 5, 0}, {});
         s.step(2);
     },
     "begin(1,2) stay(1,2)x19 end(1,2) ."},
    {"resting_body_falls_asleep_and_keeps_its_contact",
     [](Scene& s) {
         s.world.set_gravity({0, -10, 0});
         s.add(BodyKind::Static, 1, {0, -0.5f, 0}, ShapeDef::box({5, 0.5f, 5}));
         BodyId box = s.add(BodyKind::Dynamic, 2, {0, 0.5f, 0}, kUnitBox);
         // 200 steps are 4 seconds. Stay must go on being reported after the body falls asleep, so
         // the count is one begin and 199 stays.
         s.step(200);
         EXPECT_TRUE(s.world.is_sleeping(box));
     },
     "begin(1,2) stay(1,2)x199"},
    {"dynamic_resting_on_kinematic",
     [](Scene& s) {
         s.world.set_gravity({0, -10, 0});
         BodyId platform = s.add(BodyKind::Kinematic, 1, {0, -0.5f, 0}, ShapeDef::box({5, 0.5f, 5}));
         s.add(BodyKind::Dynamic, 2, {0, 0.5f, 0}, kUnitBox);
         s.step(10);
         s.world.set_transform(platform, {0, -20, 0}, {});
         s.step(2);
     },
     "begin(1,2) stay(1,2)x9 end(1,2) ."},
    {"kinematic_teleported_into_and_out_of_static",
     [](Scene& s) {
         s.add(BodyKind::Static, 1, {}, kUnitBox);
         BodyId k = s.add(BodyKind::Kinematic, 2, {-5, 0, 0}, kBall);
         s.step();
         // Kinematic against static does give contacts in this world, unlike in the 2D one. At 0.8
         // the ball overlaps the box by 0.2, and neither is pushed away, so the stays last until
         // the next jump.
         s.world.set_transform(k, {0.8f, 0, 0}, {});
         s.step(3);
         s.world.set_transform(k, {5, 0, 0}, {});
         s.step(2);
     },
     ". begin(1,2) stay(1,2)x2 end(1,2) ."},
    {"frozen_body_swept_by_kinematic",
     [](Scene& s) {
         s.add(BodyKind::Dynamic, 1, {}, kUnitBox, false, kFreezeAll);
         BodyId k = s.add(BodyKind::Kinematic, 2, {-2.05f, 0, 0}, kBall);
         // The ball touches while its centre is within 1.0 of the box. Its target is -1.05 on step
         // 10 and -0.95 on step 11, where begin comes; 0.95 on step 30 gives the last stay and
         // 1.05 on step 31 the end. The counts hold only while the frozen box keeps its place.
         for (int i = 1; i <= 41; ++i) {
             s.world.move_kinematic(k, {-2.05f + 0.1f * float(i), 0, 0}, {});
             s.step();
         }
     },
     ".x10 begin(1,2) stay(1,2)x19 end(1,2) .x10"},
    {"trigger_crossed_by_dynamic",
     [](Scene& s) {
         s.add(BodyKind::Static, 1, {}, kUnitBox, true);
         BodyId ball = s.add(BodyKind::Dynamic, 2, {-2, 0, 0}, ShapeDef::sphere(0.25f));
         // The ball moves 0.1 per step and touches from -0.75 to 0.75. After 13 steps it is at
         // -0.7, and enter comes on step 14; after 28 it is at 0.8, and leave comes on step 29.
         // Both events follow one step after the position was reached.
         s.world.set_linear_velocity(ball, {5, 0, 0});
         s.step(40);
         // A trigger never pushes.
         EXPECT_FLOAT_EQ(s.world.get_linear_velocity(ball)->x, 5.0f);
     },
     ".x13 enter(1,2) .x14 leave(1,2) .x11"},
    {"trigger_passed_through_diagonally_leaves_when_apart",
     [](Scene& s) {
         // Straight through a box turned 45 degrees, along its face normal:
         // at 1.0 the shapes are apart while the bounds still overlap.
         BodyDef zone;
         zone.user = 1;
         zone.kind = BodyKind::Static;
         zone.rotation = Quat::axis_angle({0, 0, 1}, 45);
         zone.shapes = {kUnitBox};
         zone.trigger = true;
         s.world.add_body(zone);
         BodyId k = s.add(BodyKind::Kinematic, 2, {-5, -5, 0}, ShapeDef::sphere(0.25f));
         s.step();
         // Along the face normal the shapes touch up to a distance of 0.75. At 1.0 the turned
         // box's bounds reach 0.707 on x and y while the ball's begin at 0.457, so a leave judged
         // by bounds would come a step late, at 5.0.
         for (float d : {-0.6f, 0.0f, 1.0f, 5.0f}) {
             s.world.set_transform(k, Vec3{0.70710678f, 0.70710678f, 0} * d, {});
             s.step();
         }
     },
     ". enter(1,2) . leave(1,2) ."},
    {"kinematic_trigger_entering_static_names_the_trigger_first",
     [](Scene& s) {
         s.add(BodyKind::Static, 1, {}, kUnitBox);
         BodyId t = s.add(BodyKind::Kinematic, 2, {-5, 0, 0}, kBall, true);
         s.step();
         // The trigger's user is named first though its body was added last. A trigger sends no
         // stay, so the second step inside is silent.
         s.world.set_transform(t, {0.5f, 0, 0}, {});
         s.step(2);
         s.world.set_transform(t, {-5, 0, 0}, {});
         s.step();
     },
     ". enter(2,1) . leave(2,1)"},
    {"removed_during_contact_sends_no_end",
     [](Scene& s) {
         s.add(BodyKind::Static, 1, {}, kUnitBox);
         BodyId k = s.add(BodyKind::Kinematic, 2, {0.8f, 0, 0}, kBall);
         s.step(3);
         s.world.remove_body(k);
         s.step(3);
         // The freed slot is reused: its new body must begin, not continue.
         s.add(BodyKind::Kinematic, 3, {0.8f, 0, 0}, kBall);
         s.step(2);
     },
     "begin(1,2) stay(1,2)x2 .x3 begin(1,3) stay(1,3)"},
    {"disabled_during_contact_sends_no_end_and_begins_again",
     [](Scene& s) {
         s.add(BodyKind::Static, 1, {}, kUnitBox);
         BodyId k = s.add(BodyKind::Kinematic, 2, {0.8f, 0, 0}, kBall);
         s.step(3);
         s.world.set_enabled(k, false);
         s.step(3);
         s.world.set_enabled(k, true);
         s.step(2);
     },
     "begin(1,2) stay(1,2)x2 .x3 begin(1,2) stay(1,2)"},
    {"disabled_trigger_left_while_disabled_sends_nothing",
     [](Scene& s) {
         BodyId t = s.add(BodyKind::Static, 1, {}, kUnitBox, true);
         BodyId k = s.add(BodyKind::Kinematic, 2, {0, 0, 0}, kBall);
         s.step(2);
         s.world.set_enabled(t, false);
         s.step();
         // The ball leaves while the trigger is off. The earlier enter has been forgotten, so
         // enabling the trigger brings no late leave: of six steps, one has the enter and five are
         // silent.
         s.world.set_transform(k, {5, 0, 0}, {});
         s.world.set_enabled(t, true);
         s.step(3);
     },
     "enter(1,2) .x5"},
    {"static_vs_static_never_pairs",
     [](Scene& s) {
         s.add(BodyKind::Static, 1, {}, kUnitBox);
         s.add(BodyKind::Static, 2, {0.5f, 0, 0}, kUnitBox);
         s.add(BodyKind::Static, 3, {0, 0.5f, 0}, kUnitBox, true);
         s.step(5);
     },
     ".x5"},
    {"sleeping_body_teleported_into_trigger_enters",
     [](Scene& s) {
         s.add(BodyKind::Static, 1, {}, kUnitBox, true);
         BodyId ball = s.add(BodyKind::Dynamic, 2, {-5, 0, 0}, kBall);
         s.step(150);
         // Without this check the case could pass on a body that was still awake. The jump has to
         // bring a sleeping body back into the search for pairs.
         EXPECT_TRUE(s.world.is_sleeping(ball));
         s.world.set_transform(ball, {0, 0, 0}, {});
         s.step(2);
         s.world.set_transform(ball, {-5, 0, 0}, {});
         s.step(2);
     },
     ".x150 enter(1,2) . leave(1,2) ."},
    {"bodies_of_one_object_never_pair",
     [](Scene& s) {
         s.add(BodyKind::Dynamic, 7, {}, kBall);
         s.add(BodyKind::Kinematic, 7, {}, kUnitBox, true);
         // The underside of this box, at 0.4, cuts into both bodies of user 7. Their own overlap
         // is silent because they share a user, but both meet user 8: the solid one sends begin,
         // the trigger sends enter.
         s.add(BodyKind::Static, 8, {0, 0.9f, 0}, kUnitBox);
         s.step();
     },
     "begin(7,8) enter(7,8)"},
    {"pair_group_keeps_a_rope_apart",
     [](Scene& s) {
         // Three pieces on top of one another (group 50), the hand on them and
         // the post under them kept clear of the group, a wall through it all.
         const ShapeDef piece = ShapeDef::capsule(0.1f, 2, 0);
         // The last two arguments are the group a body belongs to and the group it keeps clear of;
         // 0 means none. Members of one group do not pair, so the three overlapping pieces stay
         // silent among themselves.
         for (uint64_t user : {1, 2, 3}) s.world.set_group(s.add(BodyKind::Kinematic, user, {}, piece), 50, 0);
         s.world.set_group(s.add(BodyKind::Dynamic, 4, {0.9f, 0, 0}, kBall, false, kFreezeAll), 0, 50);
         // This ball spans x from 0 to 1 and reaches into the wall, which ends at 0.2; user 4
         // starts at 0.4 and misses it. Both avoid group 50 but belong to no group, so they still
         // pair with each other.
         s.world.set_group(s.add(BodyKind::Kinematic, 5, {0.5f, 0, 0}, kBall), 0, 50);
         s.add(BodyKind::Static, 9, {0, 0, 0}, ShapeDef::box({0.2f, 2, 2}));
         s.step();
     },
     // The ends still meet each other, the pieces and the post meet the wall
     // (the hand lies on the pieces, short of the wall).
     "begin(1,9) begin(2,9) begin(3,9) begin(4,5) begin(5,9)"},
    {"regrouping_drops_pairs_silently",
     [](Scene& s) {
         BodyId a = s.add(BodyKind::Kinematic, 1, {}, kBall);
         BodyId b = s.add(BodyKind::Dynamic, 2, {0.5f, 0, 0}, kBall, false, kFreezeAll);
         s.step(2);
         s.world.set_group(a, 60, 0);
         s.world.set_group(b, 60, 0);
         s.step(2);
         // The other ball stays in group 60; taking this one out is enough to let them pair again.
         // As the shared group had dropped the contact without an end, it comes back as a begin,
         // not a stay.
         s.world.set_group(b, 0, 0);
         s.step();
     },
     "begin(1,2) stay(1,2) .x2 begin(1,2)"},
};

class ContactEvents : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactEvents, Transcript) {
    Scene scene;
    GetParam().run(scene);
    EXPECT_EQ(scene.transcript(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, ContactEvents, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The slop that counts as touching: a sphere next to a box face.
struct SlopCase {
    float gap;
    bool touching;
};

class ContactSlop : public ::testing::TestWithParam<SlopCase> {};

TEST_P(ContactSlop, SphereNextToBoxFace) {
    Scene s;
    s.add(BodyKind::Static, 1, {}, kUnitBox);
    // The face is at 0.5 and the ball's radius is 0.5, so the centre distance is 1.0 plus the gap.
    // With a slop of 0.002, a gap of 0.001 still touches and one of 0.004 does not.
    s.add(BodyKind::Kinematic, 2, {1.0f + GetParam().gap, 0, 0}, kBall);
    s.step();
    EXPECT_EQ(s.transcript(), GetParam().touching ? "begin(1,2)" : ".") << "gap " << GetParam().gap;
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, ContactSlop,
                         ::testing::Values(SlopCase{-0.01f, true}, SlopCase{0.0f, true}, SlopCase{0.001f, true},
                                           SlopCase{0.004f, false}, SlopCase{0.01f, false}));

TEST(PhysicsWorld, SlopIsPinned) { EXPECT_EQ(PhysicsWorld::kContactSlop, 0.002f); }

// Height is cap to cap: a capsule of height 2, radius 0.5 spans [-1, 1] on its axis.
struct CapsuleCase {
    int axis;
    float probe;
    bool touching;
};

class CapsuleHeight : public ::testing::TestWithParam<CapsuleCase> {};

// The probe has radius 0.01: at 0.95 it is inside the tip, at 1.05 it is 0.04 away, well past the
// slop. If height left out the caps, the tip would be at 1.5 and the 1.05 rows would touch.
TEST_P(CapsuleHeight, ProbeAtTheTip) {
    const CapsuleCase& c = GetParam();
    Scene s;
    Vec3 centre{0, 1, 0};
    s.add(BodyKind::Static, 1, {}, ShapeDef::capsule(0.5f, 2.0f, c.axis, centre));
    Vec3 probe = centre;
    (&probe.x)[c.axis] += c.probe;
    s.add(BodyKind::Kinematic, 2, probe, ShapeDef::sphere(0.01f));
    s.step();
    EXPECT_EQ(s.transcript(), c.touching ? "begin(1,2)" : ".");
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, CapsuleHeight,
                         ::testing::Values(CapsuleCase{0, 0.95f, true}, CapsuleCase{0, 1.05f, false},
                                           CapsuleCase{0, -0.95f, true}, CapsuleCase{0, -1.05f, false},
                                           CapsuleCase{1, 0.95f, true}, CapsuleCase{1, 1.05f, false},
                                           CapsuleCase{2, 0.95f, true}, CapsuleCase{2, 1.05f, false}));

TEST(PhysicsWorld, ReshapedBodyKeepsOrEndsItsContacts) {
    Scene s;
    // Half the height is the reach along x: height 2 reaches 1.0 and meets the sphere at 0.95,
    // height 4 reaches 2.0 and also meets the one at 1.9, height 1 reaches 0.5 and meets neither.
    // The first pair goes on as a stay while the piece grows, so swapping shapes must not reset
    // contacts.
    BodyId piece = s.add(BodyKind::Kinematic, 1, {}, ShapeDef::capsule(0.25f, 2, 0));
    s.add(BodyKind::Static, 2, {0.95f, 0, 0}, ShapeDef::sphere(0.01f));
    s.add(BodyKind::Static, 3, {1.9f, 0, 0}, ShapeDef::sphere(0.01f));
    s.step();
    ASSERT_TRUE(s.world.set_shapes(piece, {ShapeDef::capsule(0.25f, 4, 0)}));  // the piece grew
    s.step();
    ASSERT_TRUE(s.world.set_shapes(piece, {ShapeDef::capsule(0.25f, 1, 0)}));  // and shrank
    s.step();
    EXPECT_EQ(s.transcript(), "begin(1,2) stay(1,2) begin(1,3) end(1,2) end(1,3)");

    // A refused change must leave the old shapes in place, which the height of 1 in the last query
    // shows.
    EXPECT_FALSE(s.world.set_shapes(piece, {}));
    EXPECT_FALSE(s.world.set_shapes(piece, {ShapeDef::capsule(0.25f, 2, 5)}));
    EXPECT_THAT(s.world.last_error(), ::testing::HasSubstr("axis"));
    EXPECT_EQ(s.world.query_shapes_near({-1, -1}, {1, 1}).at(0).height, 1.0f);
}

// A kinematic ball sweeps diagonally (x and z) past an edge of a dynamic box,
// which would push it along and spin it.
struct FreezeCase {
    const char* name;
    FreezeFlags freeze;
    bool moves;
    bool turns;
};

class FreezeUnderPush : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FreezeUnderPush, FrozenAxesHold) {
    const FreezeCase& c = GetParam();
    Scene s;
    BodyId box = s.add(BodyKind::Dynamic, 1, {}, kUnitBox, false, c.freeze);
    // The offsets on y and z make the ball hit off centre, so the push also turns a free box. Over
    // 40 steps the ball travels 2.0 in x and 1.2 in z, through the place where the box starts.
    Vec3 start{-1.3f, 0.35f, -0.6f};
    BodyId ball = s.add(BodyKind::Kinematic, 2, start, kBall);
    for (int i = 1; i <= 40; ++i) {
        s.world.move_kinematic(ball, start + Vec3{0.05f, 0, 0.03f} * float(i), {});
        s.step();
        // The values are checked after each step and against exact zero, so a drift of rounding
        // size, or one that had gone again by the end, would still fail.
        Vec3 p = s.world.get_transform(box)->position;
        Vec3 w = *s.world.get_angular_velocity(box);
        for (int axis = 0; axis < 3; ++axis) {
            // The x flag shifted by 1 or 2 gives the y or z flag, so the three position flags must
            // stay on neighbouring bits in that order. The same goes for rotation.
            if (c.freeze & (kFreezePositionX << axis)) {
                ASSERT_EQ((&p.x)[axis], 0.0f) << "axis " << axis;
            }
            if (c.freeze & (kFreezeRotationX << axis)) {
                ASSERT_EQ((&w.x)[axis], 0.0f) << "axis " << axis;
            }
        }
    }
    Pose pose = *s.world.get_transform(box);
    EXPECT_EQ(pose.position.x > 0.05f, c.moves) << pose.position.x;
    EXPECT_EQ(angle_between(pose.rotation, Quat::identity()) > 1.0f, c.turns);
    if (!c.turns) {
        EXPECT_LT(angle_between(pose.rotation, Quat::identity()), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, FreezeUnderPush,
                         ::testing::Values(FreezeCase{"free", 0, true, true},
                                           FreezeCase{"freeze_rotation", kFreezeRotation, true, false},
                                           FreezeCase{"freeze_all", kFreezeAll, false, false},
                                           FreezeCase{"z_lock", kFreezePositionZ, true, true},
                                           FreezeCase{"z_lock_no_rotation", kFreezePositionZ | kFreezeRotation,
                                                      true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, VelocityIsMaskedByFrozenAxes) {
    PhysicsWorld world;
    // The kind is left at its default, which has to be dynamic here, because kinematic and static
    // bodies refuse a velocity.
    BodyDef def;
    def.shapes = {kUnitBox};
    def.freeze = kFreezePositionY;
    BodyId id = world.add_body(def);
    ASSERT_TRUE(world.set_linear_velocity(id, {1, 2, 3}));
    EXPECT_EQ(*world.get_linear_velocity(id), (Vec3{1, 0, 3}));

    // Freezing later drops the velocity on the new frozen axes and stops the body.
    ASSERT_TRUE(world.set_constraints(id, kFreezeAll));
    EXPECT_EQ(*world.get_linear_velocity(id), (Vec3{0, 0, 0}));
    world.step(kDt);
    EXPECT_EQ(world.get_transform(id)->position, (Vec3{0, 0, 0}));

    ASSERT_TRUE(world.set_constraints(id, 0));
    world.set_linear_velocity(id, {1, 0, 0});
    world.step(kDt);
    EXPECT_NEAR(world.get_transform(id)->position.x, 0.02f, 1e-5f);
}

TEST(PhysicsWorld, VelocityOnlyForDynamicBodies) {
    PhysicsWorld world;
    BodyDef def;
    def.shapes = {kUnitBox};
    def.kind = BodyKind::Kinematic;
    EXPECT_FALSE(world.set_linear_velocity(world.add_body(def), {1, 0, 0}));
    def.kind = BodyKind::Static;
    EXPECT_FALSE(world.set_linear_velocity(world.add_body(def), {1, 0, 0}));
}

TEST(PhysicsWorld, GravityIsZeroUntilSet) {
    PhysicsWorld world;
    EXPECT_EQ(world.gravity(), (Vec3{0, 0, 0}));
    BodyDef def;
    def.shapes = {kBall};
    BodyId id = world.add_body(def);
    for (int i = 0; i < 10; ++i) world.step(kDt);
    EXPECT_EQ(world.get_transform(id)->position, (Vec3{0, 0, 0}));
    world.set_gravity({0, -10, 0});
    world.step(kDt);
    EXPECT_LT(world.get_transform(id)->position.y, 0.0f);
}

TEST(PhysicsWorld, TeleportSetsPoseWithoutSweptVelocity) {
    Scene s;
    BodyId k = s.add(BodyKind::Kinematic, 1, {}, kBall);
    // The ball overlaps the kinematic body's new place by 0.1, so the next step is bound to find a
    // contact. A velocity worked out from the jump would be 10 / 0.02 = 500.
    BodyId ball = s.add(BodyKind::Dynamic, 2, {10.9f, 0, 0}, kBall);
    Quat turn = Quat::axis_angle({0, 0, 1}, 90);
    ASSERT_TRUE(s.world.set_transform(k, {10, 0, 0}, turn));
    Pose pose = *s.world.get_transform(k);
    EXPECT_EQ(pose.position, (Vec3{10, 0, 0}));
    EXPECT_LT(angle_between(pose.rotation, turn), 1e-3f);
    s.step();
    // A jump of 10 in one tick would fling the touching ball at hundreds of m/s.
    EXPECT_LT(s.world.get_linear_velocity(ball)->length(), 10.0f);
    EXPECT_EQ(s.transcript(), "begin(1,2)");
}

TEST(PhysicsWorld, MoveKinematicPushesWhatItMeets) {
    Scene s;
    BodyId k = s.add(BodyKind::Kinematic, 1, {-1.05f, 0, 0}, kBall);
    BodyId box = s.add(BodyKind::Dynamic, 2, {}, kUnitBox);
    // A new target is given before each step, 0.1 further on, which amounts to a speed of 5. The
    // first step closes the gap of 0.05, and the bounds of 2.0 and 0.3 are loose enough to leave
    // the solver some room.
    for (int i = 1; i <= 10; ++i) {
        s.world.move_kinematic(k, {-1.05f + 0.1f * float(i), 0, 0}, {});
        s.step();
    }
    EXPECT_GT(s.world.get_linear_velocity(box)->x, 2.0f);
    EXPECT_GT(s.world.get_transform(box)->position.x, 0.3f);
}

TEST(PhysicsWorld, StaleHandlesReadAsInvalid) {
    Scene s;
    BodyId a = s.add(BodyKind::Kinematic, 1, {}, kBall);
    BodyId b = s.add(BodyKind::Static, 2, {}, kUnitBox);
    s.step();
    ASSERT_EQ(s.world.events().size(), 1u);
    ASSERT_TRUE(s.world.remove_body(a));
    EXPECT_EQ(s.world.events().size(), 1u) << "removal must not touch this step's events";

    EXPECT_FALSE(s.world.is_valid(a));
    EXPECT_FALSE(s.world.remove_body(a));
    EXPECT_FALSE(s.world.set_transform(a, {1, 1, 1}, {}));
    EXPECT_FALSE(s.world.move_kinematic(a, {1, 1, 1}, {}));
    EXPECT_FALSE(s.world.set_enabled(a, false));
    EXPECT_FALSE(s.world.set_constraints(a, kFreezeAll));
    EXPECT_FALSE(s.world.set_linear_velocity(a, {1, 0, 0}));
    EXPECT_FALSE(s.world.get_transform(a).has_value());
    EXPECT_FALSE(s.world.user(a).has_value());
    EXPECT_FALSE(s.world.is_valid(BodyId{}));
    EXPECT_FALSE(s.world.is_valid(BodyId{99, 1}));

    // The slot comes back with a new generation; the old id cannot reach it.
    BodyId c = s.add(BodyKind::Kinematic, 3, {5, 0, 0}, kBall);
    EXPECT_EQ(c.index, a.index);
    EXPECT_NE(c, a);
    // If the id were matched by index alone, this call would move the new body to the origin.
    EXPECT_FALSE(s.world.set_transform(a, {0, 0, 0}, {}));
    EXPECT_EQ(s.world.get_transform(c)->position, (Vec3{5, 0, 0}));
    EXPECT_TRUE(s.world.is_valid(b));
    EXPECT_EQ(s.world.body_count(), 2u);
}

TEST(PhysicsWorld, DisabledBodyIsOutOfQueries) {
    Scene s;
    BodyId box = s.add(BodyKind::Static, 1, {2, 0, 0}, kUnitBox);
    ASSERT_TRUE(s.world.raycast({0, 0, 0}, {5, 0, 0}).has_value());
    s.world.set_enabled(box, false);
    EXPECT_FALSE(s.world.is_enabled(box));
    EXPECT_FALSE(s.world.raycast({0, 0, 0}, {5, 0, 0}).has_value());
    EXPECT_TRUE(s.world.query_shapes_near({0, -1}, {5, 1}).empty());
    // Moving a disabled body is allowed and takes effect when it comes back.
    EXPECT_TRUE(s.world.set_transform(box, {3, 0, 0}, {}));
    s.world.set_enabled(box, true);
    EXPECT_NEAR(s.world.raycast({0, 0, 0}, {5, 0, 0})->point.x, 2.5f, 1e-4f);
}

// Each row breaks one field of a good definition.
struct BadDefCase {
    const char* name;
    std::function<void(BodyDef&)> spoil;
    const char* message;
};

class BadBodyDef : public ::testing::TestWithParam<BadDefCase> {};

TEST_P(BadBodyDef, IsRefusedWithAMessage) {
    BodyDef def;
    def.user = 42;
    def.shapes = {kUnitBox};
    PhysicsWorld world;
    ASSERT_EQ(check_body_def(def), "");
    GetParam().spoil(def);
    EXPECT_THAT(check_body_def(def), ::testing::HasSubstr(GetParam().message));
    EXPECT_TRUE(world.add_body(def).is_null());
    EXPECT_THAT(world.last_error(), ::testing::HasSubstr("user 42"));
    EXPECT_THAT(world.last_error(), ::testing::HasSubstr(GetParam().message));
    EXPECT_EQ(world.body_count(), 0u);
}

// Shapes are counted from zero in the messages, so a bad second shape is reported as shape 1. The
// capsule row uses axis 3, one past the last valid axis, 2.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, BadBodyDef,
    ::testing::Values(
        BadDefCase{"no_shape", [](BodyDef& d) { d.shapes.clear(); }, "at least one shape"},
        BadDefCase{"flat_box", [](BodyDef& d) { d.shapes[0].half_extents.y = 0; }, "half extents"},
        BadDefCase{"negative_radius", [](BodyDef& d) { d.shapes = {ShapeDef::sphere(-1)}; }, "radius"},
        BadDefCase{"capsule_axis", [](BodyDef& d) { d.shapes = {ShapeDef::capsule(0.5f, 2, 3)}; }, "axis"},
        BadDefCase{"negative_height", [](BodyDef& d) { d.shapes = {ShapeDef::capsule(0.5f, -1)}; }, "height"},
        BadDefCase{"nan_position", [](BodyDef& d) { d.position.x = std::nanf(""); }, "position"},
        BadDefCase{"zero_rotation", [](BodyDef& d) { d.rotation = {0, 0, 0, 0}; }, "rotation"},
        BadDefCase{"massless_dynamic", [](BodyDef& d) { d.mass = 0; }, "mass"},
        BadDefCase{"second_shape_bad",
                   [](BodyDef& d) { d.shapes.push_back(ShapeDef::sphere(0, {1, 0, 0})); }, "shape 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, BadStepAndTransformAreRefused) {
    Scene s;
    BodyId k = s.add(BodyKind::Kinematic, 1, {}, kBall);
    s.world.step(0);
    EXPECT_THAT(s.world.last_error(), ::testing::HasSubstr("time step"));
    s.world.step(std::nanf(""));
    EXPECT_FALSE(s.world.set_transform(k, {std::nanf(""), 0, 0}, {}));
    // Four zeros have no length and cannot be normalised into a rotation. The position read next
    // shows that refused calls leave the pose as it was.
    EXPECT_FALSE(s.world.set_transform(k, {}, {0, 0, 0, 0}));
    EXPECT_EQ(s.world.get_transform(k)->position, (Vec3{0, 0, 0}));
    EXPECT_FALSE(s.world.raycast({0, 0, 0}, {std::nanf(""), 0, 0}).has_value());
    EXPECT_TRUE(s.world.query_shapes_near({1, 1}, {-1, -1}).empty());
}

class Raycast : public ::testing::Test {
protected:
    // Along x from the origin lie the trigger from 0.8 to 1.2, the static box from 1.5 to 2.5 and
    // the dynamic one from 4.5 to 5.5. These tests do not step the world, so the bodies stay
    // there.
    void SetUp() override {
        near_ = scene_.add(BodyKind::Static, 1, {2, 0, 0}, kUnitBox);
        far_ = scene_.add(BodyKind::Dynamic, 2, {5, 0, 0}, kUnitBox);
        zone_ = scene_.add(BodyKind::Static, 3, {1, 0, 0}, ShapeDef::box({0.2f, 1, 1}), true);
    }
    Scene scene_;
    BodyId near_, far_, zone_;
};

TEST_F(Raycast, NearestHit) {
    std::optional<RayHit> hit = scene_.world.raycast({0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, near_);
    EXPECT_EQ(hit->user, 1u);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 0.15f, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    // From the other side the far box is nearest.
    EXPECT_EQ(scene_.world.raycast({10, 0, 0}, {0, 0, 0})->body, far_);
}

TEST_F(Raycast, IgnoreListAndPredicateSkipBodies) {
    const uint64_t ignored[] = {1};
    QueryFilter by_list{.ignore_users = ignored};
    EXPECT_EQ(scene_.world.raycast({0, 0, 0}, {10, 0, 0}, by_list)->body, far_);

    QueryFilter by_predicate{.ignore = [&](BodyId id, uint64_t) { return id == near_; }};
    EXPECT_EQ(scene_.world.raycast({0, 0, 0}, {10, 0, 0}, by_predicate)->user, 2u);

    // The ignored users need not be in ascending order. The trigger is skipped by default, so with
    // both boxes ignored nothing is left to hit.
    const uint64_t both[] = {2, 1};
    EXPECT_FALSE(scene_.world.raycast({0, 0, 0}, {10, 0, 0}, {.ignore_users = both}).has_value());
}

TEST_F(Raycast, TriggersOnlyWhenAsked) {
    EXPECT_EQ(scene_.world.raycast({0, 0, 0}, {10, 0, 0})->user, 1u);
    std::optional<RayHit> hit = scene_.world.raycast({0, 0, 0}, {10, 0, 0}, {.include_triggers = true});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, zone_);
    EXPECT_NEAR(hit->point.x, 0.8f, 1e-4f);
}

TEST_F(Raycast, MissAndShortRay) {
    EXPECT_FALSE(scene_.world.raycast({0, 3, 0}, {10, 3, 0}).has_value());
    EXPECT_FALSE(scene_.world.raycast({0, 0, 0}, {0.5f, 0, 0}).has_value());
}

TEST(PhysicsWorld, QueryShapesNearGivesWorldShapes) {
    Scene s;
    BodyDef def;
    def.user = 1;
    def.kind = BodyKind::Kinematic;
    def.position = {3, 0, 0};
    def.rotation = Quat::axis_angle({0, 0, 1}, 90);
    // The box's offset {1, 0, 0} turns by 90 degrees to {0, 1, 0}, which puts its centre at {3, 1,
    // 0}. Its half extents stay in the shape's own axes, and the rotation is given separately.
    def.shapes = {ShapeDef::box({1, 0.5f, 0.5f}, {1, 0, 0}), ShapeDef::capsule(0.25f, 2, 0)};
    BodyId body = s.world.add_body(def);
    s.add(BodyKind::Static, 2, {0, 0, 5}, kUnitBox);        // off the z = 0 plane
    s.add(BodyKind::Static, 3, {-6, 0, 0}, kUnitBox);       // outside the box
    s.add(BodyKind::Static, 4, {3, 3, 0}, kUnitBox, true);  // a trigger

    // The corners bound x and y; in z a shape has to reach the plane z = 0. That leaves out user
    // 2, whose box starts at 4.5.
    std::vector<WorldShape> shapes = s.world.query_shapes_near({0, -2}, {5, 5});
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].body, body);
    EXPECT_EQ(shapes[0].user, 1u);
    EXPECT_EQ(shapes[0].kind, ShapeKind::Box);
    EXPECT_NEAR(shapes[0].center.x, 3, 1e-5f);  // the offset turned with the body
    EXPECT_NEAR(shapes[0].center.y, 1, 1e-5f);
    EXPECT_EQ(shapes[0].half_extents, (Vec3{1, 0.5f, 0.5f}));
    EXPECT_LT(angle_between(shapes[0].rotation, def.rotation), 1e-3f);
    EXPECT_EQ(shapes[1].kind, ShapeKind::Capsule);
    EXPECT_EQ(shapes[1].center, (Vec3{3, 0, 0}));
    EXPECT_EQ(shapes[1].height, 2.0f);
    EXPECT_EQ(shapes[1].radius, 0.25f);
    EXPECT_EQ(shapes[1].axis, 0);

    std::vector<WorldShape> with_triggers = s.world.query_shapes_near({0, -2}, {5, 5}, {.include_triggers = true});
    ASSERT_EQ(with_triggers.size(), 3u);
    EXPECT_TRUE(with_triggers[2].trigger);
    EXPECT_EQ(with_triggers[2].user, 4u);

    const uint64_t ignored[] = {1};
    EXPECT_TRUE(s.world.query_shapes_near({0, -2}, {5, 5}, {.ignore_users = ignored}).empty());
    // Bounds are exact enough that a box just past the shapes finds nothing.
    EXPECT_TRUE(s.world.query_shapes_near({3.6f, -2}, {5, -1.1f}).empty());
}

TEST(PhysicsWorld, QuerySeesATeleportBeforeTheStep) {
    Scene s;
    BodyId k = s.add(BodyKind::Kinematic, 1, {}, kBall);
    s.world.set_transform(k, {20, 0, 0}, {});
    // Both the old and the new place are asked, so a body that could be found at either one would
    // fail the test too.
    EXPECT_TRUE(s.world.query_shapes_near({-1, -1}, {1, 1}).empty());
    EXPECT_EQ(s.world.query_shapes_near({19, -1}, {21, 1}).size(), 1u);
}

}  // namespace
}  // namespace wrapline
