// The rope's obstacles kept between physics steps: whatever was kept, the
// obstacles handed out are exactly those built afresh from the same colliders.
#include "engine/rope/rope_obstacle_cache.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace wrapline {
namespace {

WorldShape box(uint64_t user, Vec2 at, float degrees) {
    WorldShape s;
    s.user = user;
    s.kind = ShapeKind::Box;
    s.center = {at.x, at.y, 0};
    s.rotation = Quat::axis_angle({0, 0, 1}, degrees);
    s.half_extents = {1, 0.25f, 0.5f};
    return s;
}

WorldShape sphere(uint64_t user, Vec2 at, float radius) {
    WorldShape s;
    s.user = user;
    s.kind = ShapeKind::Sphere;
    s.center = {at.x, at.y, 0};
    s.radius = radius;
    return s;
}

WorldShape capsule(uint64_t user, Vec2 at, int axis, float degrees) {
    WorldShape s;
    s.user = user;
    s.kind = ShapeKind::Capsule;
    s.center = {at.x, at.y, 0};
    s.rotation = Quat::axis_angle({0, 0, 1}, degrees);
    s.radius = 0.12f;
    s.height = 2;
    s.axis = axis;
    return s;
}

// What the rope was given before any keeping: every obstacle built anew,
// ids counted per user in the shapes' order.
std::vector<RopeObstacle> fresh(const std::vector<WorldShape>& shapes) {
    std::vector<RopeObstacle> out;
    std::vector<std::pair<uint64_t, uint64_t>> seen;
    for (const WorldShape& s : shapes) {
        uint64_t place = 0;
        for (auto& [user, count] : seen)
            if (user == s.user) place = ++count;
        if (place == 0) seen.emplace_back(s.user, 0);
        out.push_back(obstacle_of(s.user * 16 + place, s));
    }
    return out;
}

void expect_same(std::span<const RopeObstacle> got, const std::vector<RopeObstacle>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].id, want[i].id) << "obstacle " << i;
        ASSERT_EQ(got[i].corners.size(), want[i].corners.size()) << "obstacle " << i;
        for (size_t k = 0; k < want[i].corners.size(); ++k) {
            EXPECT_EQ(got[i].corners[k].x, want[i].corners[k].x) << "obstacle " << i << " corner " << k;
            EXPECT_EQ(got[i].corners[k].y, want[i].corners[k].y) << "obstacle " << i << " corner " << k;
        }
    }
}

TEST(RopeObstacleCache, EveryKindIsTheObstacleTheRopeSees) {
    struct Case {
        WorldShape shape;
        size_t corners;
    } cases[] = {
        {box(1, {0, 0}, 30), 4},
        {sphere(2, {1, 2}, 0.5f), 12},
        {capsule(3, {0, 1}, 0, 45), 12},
        {capsule(3, {0, 1}, 1, 0), 12},
        {capsule(4, {0, 1}, 2, 0), 12},  // along z: seen end on, a circle
    };
    for (const Case& c : cases) {
        RopeObstacle o = obstacle_of(7, c.shape);
        EXPECT_EQ(o.corners.size(), c.corners);
        EXPECT_TRUE(obstacle_usable(o)) << obstacle_problem(o);
    }
    // A box turned 90 degrees lies across: its long side along y.
    RopeObstacle turned = obstacle_of(1, box(1, {0, 0}, 90));
    EXPECT_TRUE(point_inside({0, 0.9f}, turned));
    EXPECT_FALSE(point_inside({0.9f, 0}, turned));
    // A capsule along y stands up; along x it lies down.
    EXPECT_TRUE(point_inside({0, 1.8f}, obstacle_of(1, capsule(1, {0, 1}, 1, 0))));
    EXPECT_TRUE(point_inside({0.8f, 1}, obstacle_of(1, capsule(1, {0, 1}, 0, 0))));
}

TEST(RopeObstacleCache, StepAfterStepMatchesObstaclesBuiltAfresh) {
    // Each step is what a query found; between steps colliders move, turn,
    // grow, come and go, and a user's second shape changes its id's place.
    std::vector<std::vector<WorldShape>> steps = {
        {box(1, {0, 0}, 30), sphere(2, {3, 0}, 0.5f)},
        {box(1, {0, 0}, 30), sphere(2, {3, 0}, 0.5f)},  // nothing moved
        {box(1, {0, 0}, 31), sphere(2, {3, 0.1f}, 0.5f)},
        {box(1, {0, 0}, 31), sphere(2, {3, 0.1f}, 0.6f)},
        {sphere(2, {3, 0.1f}, 0.6f)},  // the box left the region
        {box(1, {0, 0}, 31), sphere(2, {3, 0.1f}, 0.6f), capsule(2, {1, 1}, 0, 10)},
        {box(1, {0, 0}, 31), capsule(2, {1, 1}, 0, 10)},  // the capsule is now the user's first shape
        {box(1, {-0.0f, 0}, 31), capsule(2, {1, 1}, 0, 10)},
        {},
        {box(1, {0, 0}, 31), capsule(2, {1, 1}, 0, 10)},
    };
    RopeObstacleCache cache;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        expect_same(cache.update(steps[i]), fresh(steps[i]));
    }
}

TEST(RopeObstacleCache, KeepsTheCornersOfAColliderThatStayedPut) {
    RopeObstacleCache cache;
    std::vector<WorldShape> shapes = {box(1, {0, 0}, 30), sphere(2, {3, 0}, 0.5f)};
    const Vec2* box_corners = cache.update(shapes)[0].corners.data();
    const Vec2* sphere_corners = cache.update(shapes)[1].corners.data();
    shapes[1].center.x = 3.5f;
    std::span<const RopeObstacle> moved = cache.update(shapes);
    EXPECT_EQ(moved[0].corners.data(), box_corners);  // kept, not built again
    EXPECT_NE(moved[1].corners.data(), sphere_corners);
    expect_same(moved, fresh(shapes));
}

}  // namespace
}  // namespace wrapline
