/*
 * Drives a hand object with simulated pointer input and checks where it moves, how it turns and
 * when its old position is sampled. The fixture loads the test scene at build index 3 and runs a
 * frame before each test body. Its helpers convert world points to screen points through the main
 * camera, then run one frame so the components can react to the input. The last test builds its
 * own small world instead, with no GameManager in it.
 */
#include "game/levels/player_hand_move_maker.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/pointer_input.h"
#include "game/game_types.h"
#include "game/levels/game_manager.h"

namespace wrapline {
namespace {

class HandDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rt.scenes().load_build_list(rt.options().content_dir));
        rt.scenes().load(3);
        ASSERT_TRUE(rt.scenes().perform_pending_load());
        hand = rt.world().find("Hand");
        mover = hand->get_component<PlayerHandMoveMaker>();
        gm = hand->get_component<GameManager>();
        rt.frame();
    }
    Vec2 screen(Vec3 world) {
        Vec3 s = main_camera(rt.world())->world_to_screen(world);
        return {s.x, s.y};
    }
    void press(Vec3 world) {
        pointer().press(screen(world));
        rt.frame();
    }
    void drag(Vec3 world) {
        pointer().move_to(screen(world));
        rt.frame();
    }
    void release() {
        pointer().release();
        rt.frame();
    }
    PointerInput& pointer() { return *rt.subsystem<PointerInput>(); }
    float hand_angle() const { return hand->rotation().to_euler().z; }

    // The pointers below refer to objects in this runtime's world, so they are usable only after
    // SetUp and while that scene stays loaded.
    Runtime rt{[] {
        RuntimeOptions o;
        o.content_dir = WRAPLINE_SOURCE_DIR "/tests/game/levels/content";
        o.register_types = register_game_types;
        return o;
    }()};
    GameObject* hand = nullptr;
    PlayerHandMoveMaker* mover = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(HandDragTest, PressAndReleaseWithoutMovingOnlyTogglesMouseIsUp) {
    Vec3 start = hand->position();
    press(start);
    EXPECT_FALSE(gm->Mouse_is_up);
    release();
    EXPECT_TRUE(gm->Mouse_is_up);
    EXPECT_EQ(hand->position(), start);
}

TEST_F(HandDragTest, TheGrabOffsetIsKeptForTheWholeDrag) {
    Vec3 start = hand->position();  // (0, -2)
    press(start + Vec3{0.3f, 0.1f, 0});
    drag({1.3f, 0.1f, 0});
    drag({-1.0f, 1.1f, 0});
    // The grab offset is (0.3, 0.1), so a pointer at (-1.0, 1.1) must leave the hand at (-1.3,
    // 1.0).
    Vec3 p = hand->position();
    EXPECT_NEAR(p.x, -1.3f, 1e-3);
    EXPECT_NEAR(p.y, 1.0f, 1e-3);
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(HandDragTest, StandingOnOldPosTurnsTowardsZeroDegrees) {
    hand->set_position({0, 0, 0});  // oldpos starts at the origin
    hand->set_rotation(Quat::euler({0, 0, 90}));
    press({0, 0, 0});
    drag({0, 0.001f, 0});
    // A 0.05 normalised blend of 90 degrees towards 0 lands at 85.89 degrees.
    EXPECT_NEAR(hand_angle(), 85.89f, 0.05f);
}

TEST_F(HandDragTest, MovingRightTurnsTowards180ByAboutFivePercentAnEvent) {
    press(hand->position());
    for (int i = 1; i <= 45; ++i) drag({-1.5f + i * 0.06f, -2, 0});  // 0.75 s to the right
    // The direction runs from the hand back to oldpos, so it is negative in x while the hand moves
    // right.
    EXPECT_LT(mover->direction.x, 0);
    float before = hand_angle();
    drag({1.25f, -2, 0});
    float after = hand_angle();
    ASSERT_GT(before, 0);
    EXPECT_GT(after, before);
    // A normalised blend covers a little less than its factor on a wide turn.
    EXPECT_NEAR(after - before, (180 - before) * 0.05f, (180 - before) * 0.025f);
}

TEST_F(HandDragTest, OldPosIsSampledAtMostEveryHalfSecond) {
    rt.run_seconds(0.55);
    EXPECT_EQ(mover->oldpos, hand->position());
    float sampled_at = mover->oldTime;
    hand->set_position({1, 1, 0});
    // Only 0.3 s more is too short for a new sample; the second 0.3 s passes the half second.
    rt.run_seconds(0.3);
    EXPECT_EQ(mover->oldTime, sampled_at);
    EXPECT_NE(mover->oldpos, hand->position());
    rt.run_seconds(0.3);
    EXPECT_EQ(mover->oldpos, (Vec3{1, 1, 0}));
    EXPECT_GT(mover->oldTime - sampled_at, 0.5f);
}

TEST(HandDragWithoutController, PressAndReleaseDoNothingMore) {
    RuntimeOptions o;
    o.register_types = register_game_types;
    Runtime rt(o);
    GameObject& cam = rt.world().create_object("Cam");
    cam.set_position({0, 0, -10});
    cam.add_component<Camera>();
    GameObject& hand = rt.world().create_object("Hand");
    hand.add_component<PlayerHandMoveMaker>().moveBleHand = ObjectRef(&hand);
    rt.frame();
    PointerInput& pointer = *rt.subsystem<PointerInput>();
    pointer.press({360, 640});
    rt.frame();
    pointer.release();
    rt.frame();
    EXPECT_FALSE(GameManager::instance);
}

}  // namespace
}  // namespace wrapline
