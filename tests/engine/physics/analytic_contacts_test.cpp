// The closed-form contacts of pairs that move nothing: their distances agree
// with Bullet's general GJK and EPA, a world built with them reports the
// contacts and trigger visits of a rope piece crossing a box and of a frozen
// hand passing through one, and pairs that push still push.
#include "engine/physics/analytic_contacts.h"

#include <gtest/gtest.h>

#include <random>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/physics_world.h"
#include "support/physics_transcript.h"

namespace wrapline {
namespace {

float gjk_distance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&a, &b, &simplex, &epa);
    btDiscreteCollisionDetectorInterface::ClosestPointInput in;
    in.m_transformA = ta;
    in.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    return out.m_hasResult ? float(out.m_distance) : 1e9f;
}

btTransform random_pose(std::mt19937& rng, float spread) {
    std::uniform_real_distribution<float> pos(-spread, spread), unit(-1, 1), angle(0, 6.2831853f);
    btVector3 axis(unit(rng), unit(rng), unit(rng));
    if (axis.length2() < 1e-4f) axis = {0, 0, 1};
    return btTransform(btQuaternion(axis.normalized(), angle(rng)), btVector3(pos(rng), pos(rng), pos(rng)));
}

// The shapes of one random case: a capsule on any axis, a sphere, a box.
struct Shapes {
    btCapsuleShapeX x;
    btCapsuleShape y;
    btCapsuleShapeZ z;
    btSphereShape sphere;
    btBoxShape box;
    int up;
    const btCapsuleShape& capsule() const { return up == 0 ? x : up == 1 ? static_cast<const btCapsuleShape&>(y) : z; }
};

enum class Kinds { CapsuleBox, BoxCapsule, SphereCapsule, CapsuleSphere, SphereBox, BoxSphere };

// Near the touching threshold the two methods may round differently; away
// from it they must agree on touching, and on the distance when apart.
class ClosedForm : public ::testing::TestWithParam<Kinds> {};

TEST_P(ClosedForm, DistanceAgreesWithBulletsGjk) {
    std::mt19937 rng(7 + int(GetParam()));
    std::uniform_real_distribution<float> size(0.05f, 1.0f);
    std::uniform_int_distribution<int> axis(0, 2);
    int apart = 0, overlapping = 0;
    for (int i = 0; i < 3000; ++i) {
        const float radius = size(rng) * 0.5f, half = size(rng);
        Shapes s{btCapsuleShapeX(radius, 2 * half), btCapsuleShape(radius, 2 * half), btCapsuleShapeZ(radius, 2 * half),
                 btSphereShape(size(rng) * 0.6f), btBoxShape(btVector3(size(rng), size(rng), size(rng))), axis(rng)};
        const btConvexShape* a = nullptr;
        const btConvexShape* b = nullptr;
        switch (GetParam()) {
            case Kinds::CapsuleBox: a = &s.capsule(); b = &s.box; break;
            case Kinds::BoxCapsule: a = &s.box; b = &s.capsule(); break;
            case Kinds::SphereCapsule: a = &s.sphere; b = &s.capsule(); break;
            case Kinds::CapsuleSphere: a = &s.capsule(); b = &s.sphere; break;
            case Kinds::SphereBox: a = &s.sphere; b = &s.box; break;
            case Kinds::BoxSphere: a = &s.box; b = &s.sphere; break;
        }
        const btTransform ta = random_pose(rng, 1.5f), tb = random_pose(rng, 0.5f);
        const std::optional<float> ours = analytic_distance(*a, ta, *b, tb);
        ASSERT_TRUE(ours);
        const float theirs = gjk_distance(*a, ta, *b, tb);
        if (theirs > 1e8f) continue;  // beyond GJK's reach: nothing to compare
        SCOPED_TRACE("case " + std::to_string(i));
        if (theirs > 1e-3f) {
            ++apart;
            EXPECT_NEAR(*ours, theirs, 2e-4f);
        } else if (theirs < -1e-3f) {
            ++overlapping;
            EXPECT_LT(*ours, 0);
            // The depth too: a rope's pieces hand it to the solver.
            EXPECT_NEAR(*ours, theirs, 2e-3f);
        }
    }
    // Both kinds of case were met, not just one.
    EXPECT_GT(apart, 150);
    EXPECT_GT(overlapping, 150);
}

INSTANTIATE_TEST_SUITE_P(AnalyticContacts, ClosedForm,
                         ::testing::Values(Kinds::CapsuleBox, Kinds::BoxCapsule, Kinds::SphereCapsule,
                                           Kinds::CapsuleSphere, Kinds::SphereBox, Kinds::BoxSphere));

TEST(AnalyticContacts, OtherPairsHaveNoClosedForm) {
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(1);
    EXPECT_FALSE(analytic_distance(box, btTransform::getIdentity(), box, btTransform::getIdentity()));
    EXPECT_FALSE(analytic_distance(sphere, btTransform::getIdentity(), sphere, btTransform::getIdentity()));
}

constexpr float kDt = 0.02f;

// Users in the order the bodies came; a trigger's always first.
struct Crossing {
    const char* name;
    bool mover_first;  // which body the world gets first (the pair's order)
    bool trigger;
    bool hand;  // a frozen dynamic sphere teleported, not a kinematic rope piece
    const char* expected;
};

class BoxCrossing : public ::testing::TestWithParam<Crossing> {};

// A kinematic rope piece (cap to cap 1, radius 0.1, along x), or the hand (a
// sphere of radius 0.5, every axis frozen), goes in steps of 0.1 through a
// static box 1 wide at the origin: touching from x = -0.95 (0.05 inside) to
// x = 0.95, 20 steps.
TEST_P(BoxCrossing, ReportsTheWholeCrossing) {
    const Crossing& c = GetParam();
    PhysicsWorld world;
    BodyDef piece;
    piece.user = 2;
    piece.kind = c.hand ? BodyKind::Dynamic : BodyKind::Kinematic;
    piece.freeze = c.hand ? kFreezeAll : 0;
    piece.position = {-3.05f, 0, 0};
    piece.shapes = {c.hand ? ShapeDef::sphere(0.5f) : ShapeDef::capsule(0.1f, 1.0f, 0)};
    BodyDef box;
    box.user = 1;
    box.kind = BodyKind::Static;
    box.trigger = c.trigger;
    box.shapes = {ShapeDef::box({0.5f, 0.5f, 0.5f})};
    BodyId moving;
    if (c.mover_first) {
        moving = world.add_body(piece);
        world.add_body(box);
    } else {
        world.add_body(box);
        moving = world.add_body(piece);
    }
    testing::Transcript events;
    for (int i = 0; i < 60; ++i) {
        const Vec3 to{-3.05f + 0.1f * float(i + 1), 0, 0};
        if (c.hand)
            world.set_transform(moving, to, {});
        else
            world.move_kinematic(moving, to, {});
        world.step(kDt);
        testing::record_step(world, events);
    }
    EXPECT_EQ(events.counted(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    AnalyticContacts, BoxCrossing,
    ::testing::Values(Crossing{"piece_first", true, false, false, ".x20 begin(2,1) stay(2,1)x19 end(2,1) .x19"},
                      Crossing{"box_first", false, false, false, ".x20 begin(1,2) stay(1,2)x19 end(1,2) .x19"},
                      Crossing{"trigger", true, true, false, ".x20 enter(1,2) .x19 leave(1,2) .x19"},
                      Crossing{"hand", true, false, true, ".x20 begin(2,1) stay(2,1)x19 end(2,1) .x19"},
                      Crossing{"hand_in_trigger", false, true, true, ".x20 enter(1,2) .x19 leave(1,2) .x19"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pair that pushes keeps Bullet's own algorithm: a dynamic capsule lands
// on a static box and rests there, touching every step. A rope's piece (a
// dynamic body in a pair group) takes the closed form and lands the same.
TEST(AnalyticContacts, ADynamicCapsuleStillRestsOnABox) {
    for (uint64_t group : {uint64_t(0), uint64_t(7)}) {
        SCOPED_TRACE("pair group " + std::to_string(group));
        PhysicsWorld world;
        world.set_gravity({0, -10, 0});
        BodyDef floor;
        floor.user = 1;
        floor.kind = BodyKind::Static;
        floor.position = {0, -0.5f, 0};
        floor.shapes = {ShapeDef::box({5, 0.5f, 5})};
        world.add_body(floor);
        BodyDef capsule;
        capsule.user = 2;
        capsule.kind = BodyKind::Dynamic;
        capsule.position = {0, 0.3f, 0};
        capsule.shapes = {ShapeDef::capsule(0.2f, 1.0f, 0)};
        capsule.group = group;
        BodyId body = world.add_body(capsule);
        int touching = 0;
        for (int i = 0; i < 100; ++i) {
            world.step(kDt);
            if (i >= 50) touching += int(world.events().size() == 1 && world.events()[0].kind == ContactKind::Stay);
        }
        std::optional<Pose> pose = world.get_transform(body);
        ASSERT_TRUE(pose);
        EXPECT_NEAR(pose->position.y, 0.2f, 0.02f);  // on the floor, not through it
        EXPECT_EQ(touching, 50);
    }
}

// A piece laid deep into a box, as a rope wound round it lies, is pushed
// out along the shortest way, as by Bullet's own algorithm. Not by the same
// amount: Bullet's point lies at one end of the piece, so part of the push
// turns it, while the closed form's lies in the middle.
TEST(AnalyticContacts, APieceLaidIntoABoxIsPushedOutTheShortWay) {
    std::optional<float> ys[2];
    for (uint64_t group : {uint64_t(0), uint64_t(7)}) {
        PhysicsWorld world;
        BodyDef box;
        box.user = 1;
        box.kind = BodyKind::Static;
        box.shapes = {ShapeDef::box({1, 1, 1})};
        world.add_body(box);
        BodyDef piece;
        piece.user = 2;
        piece.kind = BodyKind::Dynamic;
        piece.position = {0, 0.85f, 0};  // along x, its lower half inside the top face
        piece.shapes = {ShapeDef::capsule(0.12f, 1.0f, 0)};
        piece.group = group;
        BodyId body = world.add_body(piece);
        world.step(kDt);
        ASSERT_EQ(world.events().size(), 1u);
        EXPECT_EQ(world.events()[0].kind, ContactKind::Begin);
        std::optional<Pose> pose = world.get_transform(body);
        ASSERT_TRUE(pose);
        EXPECT_GT(pose->position.y, 0.85f);                // up, out of the top face
        EXPECT_NEAR(pose->position.x, 0, 1e-3f);           // not sideways
        ys[group != 0] = pose->position.y;
    }
    const float bullet = *ys[0] - 0.85f, closed = *ys[1] - 0.85f;
    EXPECT_GT(closed, bullet * 0.5f);
    EXPECT_LT(closed, bullet * 2.0f);
}

}  // namespace
}  // namespace wrapline
