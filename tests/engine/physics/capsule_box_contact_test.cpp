// The capsule-box path for pairs that need no response: its distance agrees
// with Bullet's general GJK and EPA, and a world built with it reports the
// contacts and trigger visits of a rope piece crossing boxes.
#include "engine/physics/capsule_box_contact.h"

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

// Near the touching threshold the two methods may round differently; away
// from it they must agree on touching, and on the distance when apart.
TEST(CapsuleBoxContact, DistanceAgreesWithBulletsGjk) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> size(0.05f, 1.0f);
    std::uniform_int_distribution<int> axis(0, 2);
    int apart = 0, overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const float radius = size(rng) * 0.5f, half = size(rng);
        const int up = axis(rng);
        btCapsuleShape y(radius, 2 * half);
        btCapsuleShapeX x(radius, 2 * half);
        btCapsuleShapeZ z(radius, 2 * half);
        const btCapsuleShape& capsule = up == 0 ? static_cast<const btCapsuleShape&>(x) : up == 1 ? y : z;
        btBoxShape box(btVector3(size(rng), size(rng), size(rng)));
        const btTransform tc = random_pose(rng, 1.5f), tb = random_pose(rng, 0.5f);

        const float ours = capsule_box_distance(capsule, tc, box, tb);
        const float theirs = gjk_distance(capsule, tc, box, tb);
        if (theirs > 1e8f) continue;  // beyond GJK's reach: nothing to compare
        SCOPED_TRACE("case " + std::to_string(i));
        if (theirs > 1e-3f) {
            ++apart;
            EXPECT_NEAR(ours, theirs, 2e-4f);
        } else if (theirs < -1e-3f) {
            ++overlapping;
            EXPECT_LT(ours, 0);
        }
    }
    // Both kinds of case were met, not just one.
    EXPECT_GT(apart, 500);
    EXPECT_GT(overlapping, 500);
}

constexpr float kDt = 0.02f;

// Users in the order the bodies came; a trigger's always first.
struct Crossing {
    const char* name;
    bool capsule_first;  // which body the world gets first (the pair's order)
    bool trigger;
    const char* expected;
};

class RopePieceCrossing : public ::testing::TestWithParam<Crossing> {};

// A kinematic rope piece (cap to cap 1, radius 0.1, along x) slides in steps
// of 0.1 through a static box 1 wide at the origin: touching from x = -0.95
// (its tip 0.05 inside) to x = 0.95, 20 steps.
TEST_P(RopePieceCrossing, ReportsTheWholeCrossing) {
    const Crossing& c = GetParam();
    PhysicsWorld world;
    BodyDef piece;
    piece.user = 2;
    piece.kind = BodyKind::Kinematic;
    piece.position = {-3.05f, 0, 0};
    piece.shapes = {ShapeDef::capsule(0.1f, 1.0f, 0)};
    BodyDef box;
    box.user = 1;
    box.kind = BodyKind::Static;
    box.trigger = c.trigger;
    box.shapes = {ShapeDef::box({0.5f, 0.5f, 0.5f})};
    BodyId moving;
    if (c.capsule_first) {
        moving = world.add_body(piece);
        world.add_body(box);
    } else {
        world.add_body(box);
        moving = world.add_body(piece);
    }
    testing::Transcript events;
    for (int i = 0; i < 60; ++i) {
        world.move_kinematic(moving, {-3.05f + 0.1f * float(i + 1), 0, 0}, {});
        world.step(kDt);
        testing::record_step(world, events);
    }
    EXPECT_EQ(events.counted(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CapsuleBoxContact, RopePieceCrossing,
    ::testing::Values(Crossing{"capsule_first", true, false, ".x20 begin(2,1) stay(2,1)x19 end(2,1) .x19"},
                      Crossing{"box_first", false, false, ".x20 begin(1,2) stay(1,2)x19 end(1,2) .x19"},
                      Crossing{"trigger", true, true, ".x20 enter(1,2) .x19 leave(1,2) .x19"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pair that pushes keeps Bullet's own algorithm: a dynamic capsule lands
// on a static box and rests there, touching every step.
TEST(CapsuleBoxContact, ADynamicCapsuleStillRestsOnABox) {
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
    BodyId body = world.add_body(capsule);
    for (int i = 0; i < 100; ++i) world.step(kDt);
    std::optional<Pose> pose = world.get_transform(body);
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->position.y, 0.2f, 0.02f);  // on the floor, not through it
}

}  // namespace
}  // namespace wrapline
