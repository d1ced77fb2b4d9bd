// 2D colliders of scene objects: bodies, contact begins delivered to both
// objects, kinematic bodies moved by code, poses read back.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "support/physics_scene.h"

namespace wrapline {
namespace {

using testing::PhysicsScene;

// No rigid body is added, so the wall stays where it is put. It is 1 wide, which places its left
// face at x = -0.5 when it stands at the origin.
GameObject& wall(PhysicsScene& s, Vec3 at) {
    GameObject& o = s.make("Wall", at);
    o.add_component<BoxCollider2D>().size = {1, 4, 0};
    return o;
}

TEST(PhysicsSystem2D, CircleMovingIntoABoxBeginsOnceOnBoth) {
    PhysicsScene s;
    GameObject& ball = s.make("Ball", {-3, 0, 0});
    ball.add_component<CircleCollider2D>().radius = 0.5f;
    RigidBody2D& rb = ball.add_component<RigidBody2D>();
    rb.gravity_scale = 0;
    // The ball touches when its centre reaches -0.5 - 0.5 = -1, 2 units from the start. At 10
    // units per second and 0.02 seconds a step that takes about 10 steps, well within the 20 run
    // below.
    rb.set_velocity({10, 0});
    wall(s, {0, 0, 0});
    s.step(20);
    // The steps after the begin are expected to be empty although the ball still rests against the
    // wall: lasting contact adds nothing to the transcript.
    EXPECT_EQ(s.transcript(), ".+ | Ball.enter_2d(Wall) Wall.enter_2d(Ball) | .+");
    // The ball stopped at the wall and its object followed the body.
    EXPECT_NEAR(ball.position().x, -1.0f, 0.05f);
}

TEST(PhysicsSystem2D, KinematicMovedByCodeTouchesABoxWithoutABody) {
    PhysicsScene s;
    GameObject& pen = s.make("Pen", {-3, 0, 0});
    PolygonCollider2D& poly = pen.add_component<PolygonCollider2D>();
    poly.points = {{-0.3f, -0.3f, 0}, {0.3f, -0.3f, 0}, {0, 0.4f, 0}};
    pen.add_component<RigidBody2D>().kinematic = true;
    wall(s, {0, 0, 0});
    s.step(3);
    for (int i = 0; i < 10; ++i) {
        // The triangle reaches 0.3 to the right, so it meets the wall's face once x passes -0.8.
        // The seventh move ends at -0.9 and the eighth at -0.6, where the begin falls; ten moves
        // end at 0.
        pen.set_position(pen.position() + Vec3{0.3f, 0, 0});
        s.step();
    }
    EXPECT_EQ(s.transcript(), ".+ | Pen.enter_2d(Wall) Wall.enter_2d(Pen) | .+");
    // Moved by code only: the wall never pushed it back.
    EXPECT_NEAR(pen.position().x, 0.0f, 1e-5f);
}

TEST(PhysicsSystem2D, InactiveOrDestroyedObjectsGetNoBegin) {
    for (bool destroy : {false, true}) {
        PhysicsScene s;
        GameObject& ball = s.make("Ball", {-3, 0, 0});
        ball.add_component<CircleCollider2D>();
        ball.add_component<RigidBody2D>().set_velocity({10, 0});
        GameObject& w = wall(s, {0, 0, 0});
        // Two steps carry the ball to about -2.6, still short of the wall. The wall then goes
        // before any contact, and 20 more steps take the ball through the place where it stood.
        s.step(2);
        if (destroy)
            s.world().destroy(w);
        else
            w.set_active(false);
        s.step(20);
        EXPECT_EQ(s.transcript(), ".+") << destroy;
    }
}

TEST(PhysicsSystem2D, ShapesFollowScaleAndRotationFollowsTheBody) {
    PhysicsScene s;
    GameObject& box = s.world().create_object("Box");
    box.set_position({1, 2, 0});
    // Angles are in degrees here and in the body's pose, while std::cos and std::sin below need
    // kDeg2Rad.
    box.set_rotation(Quat::axis_angle({0, 0, 1}, 30));
    box.set_local_scale({2, 1, 1});
    box.add_component<BoxCollider2D>().size = {1, 1, 0};
    s.step();
    Body2DId id = s.physics.body_2d(box);
    ASSERT_FALSE(id.is_null());
    Pose2D pose = *s.physics.world_2d().get_transform(id);
    EXPECT_NEAR(pose.angle, 30.0f, 1e-3f);
    // 2 wide after scaling: a point 0.9 along the box's own x axis is inside.
    Vec2 along{0.9f * std::cos(30 * kDeg2Rad), 0.9f * std::sin(30 * kDeg2Rad)};
    EXPECT_EQ(s.physics.world_2d().bodies_at(Vec2{1, 2} + along).size(), 1u);
    // The half width is 1 after scaling. 0.9 * 1.3 = 1.17 lies beyond it, so this point must miss.
    EXPECT_TRUE(s.physics.world_2d().bodies_at(Vec2{1, 2} + along * 1.3f).empty());
}

TEST(PhysicsSystem2D, BadPolygonIsLoggedNotCrashed) {
    PhysicsScene s;
    GameObject& o = s.world().create_object("Line");
    // Two points cannot make a polygon. The collider is refused with a log line that names the
    // object, and no body is made.
    o.add_component<PolygonCollider2D>().points = {{0, 0, 0}, {1, 0, 0}};
    s.step(2);
    bool logged = false;
    for (const LogLine& line : s.rt.log().lines())
        logged |= line.level == LogLevel::Error && line.text.find("Physics on Line: ") == 0 &&
                  line.text.find("3 to 8 points") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(s.physics.body_2d(o).is_null());
}

}  // namespace
}  // namespace wrapline
