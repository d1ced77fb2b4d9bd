#include "game/levels/game_manager.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/rope/rope.h"
#include "engine/runtime.h"
#include "game/game_types.h"
#include "support/second_copy_store.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

RuntimeOptions level_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/game/levels/content";
    o.register_types = register_game_types;
    return o;
}

// A rope level (tests/game/levels/content) opened at a build index.
class LevelTest : public ::testing::Test {
protected:
    void open(int build_index) {
        ASSERT_TRUE(rt.scenes().load_build_list(rt.options().content_dir));
        rt.scenes().load(build_index);
        ASSERT_TRUE(rt.scenes().perform_pending_load());
        gm = rt.world().find("Hand")->get_component<GameManager>();
        ASSERT_NE(gm, nullptr);
    }
    GameObject& obj(const char* path) {
        GameObject* o = rt.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string rope_material() { return obj("Rope").get_component<MeshRenderer>()->material.name; }
    int log_count(const std::string& text) {
        int n = 0;
        for (auto& l : rt.log().lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    // A stand-in object the hand's contacts can name.
    GameObject& tagged(const char* name, const char* tag) {
        GameObject& o = rt.world().create_object(name);
        o.set_tag(tag);
        return o;
    }

    Runtime rt{level_options()};
    GameManager* gm = nullptr;
};

// Each case needs a fresh runtime, so no fixture: one runtime at a time.
TEST(LevelProgress, LevelStartRaisesStoredProgressOnlyWhenLower) {
    struct Case { std::optional<int> stored; int build_index; std::optional<int> after; };
    for (Case c : {Case{5, 7, 7}, Case{7, 5, 7}, Case{7, 7, 7}, Case{std::nullopt, 4, std::nullopt}}) {
        Runtime rt2(level_options());
        if (c.stored) rt2.store().set_int("CurrentLevelNo", *c.stored);
        ASSERT_TRUE(rt2.scenes().load_build_list(rt2.options().content_dir));
        rt2.scenes().load(c.build_index);
        ASSERT_TRUE(rt2.scenes().perform_pending_load());
        rt2.frame();
        EXPECT_EQ(rt2.store().has_key("CurrentLevelNo"), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(rt2.store().get_int("CurrentLevelNo"), *c.after) << c.build_index;
        }
    }
}

// A win keeps itself: the level after the won one opens, by the same
// raise-only rule, never past the last scene; a loss changes nothing.
TEST(LevelProgress, WinRaisesStoredProgressToTheNextLevelOnly) {
    struct Case { std::optional<int> stored; int build_index; bool win; std::optional<int> after; };
    for (Case c : {Case{5, 5, true, 6}, Case{3, 5, true, 6}, Case{7, 5, true, 7}, Case{5, 7, true, 7},
                   Case{5, 5, false, 5}, Case{std::nullopt, 5, true, std::nullopt}}) {
        Runtime rt2(level_options());
        if (c.stored) rt2.store().set_int("CurrentLevelNo", *c.stored);
        ASSERT_TRUE(rt2.scenes().load_build_list(rt2.options().content_dir));
        rt2.scenes().load(c.build_index);
        ASSERT_TRUE(rt2.scenes().perform_pending_load());
        rt2.frame();
        auto* gm = rt2.world().find("Hand")->get_component<GameManager>();
        if (c.win) gm->MakeGameWin(); else gm->MakeGameOver();
        rt2.frame();
        EXPECT_EQ(rt2.store().has_key("CurrentLevelNo"), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(rt2.store().get_int("CurrentLevelNo"), *c.after)
                << "stored " << c.stored.value_or(-1) << " at " << c.build_index;
        }
    }
}

// Another copy of the game on the same prefs file writes the progress just
// before this one does: the stored value is the higher of the two, never
// this copy's older view of it.
TEST(GameManagerProgress, AnotherCopysHigherValueIsNeverUndone) {
    struct Case { int stored; int other_copy_writes; int build_index; int after; };
    for (Case c : {Case{3, 9, 5, 9}, Case{3, 4, 5, 5}, Case{6, 9, 7, 9}}) {
        SCOPED_TRACE(std::to_string(c.other_copy_writes) + " by the other copy, level at " +
                     std::to_string(c.build_index));
        testing::TempDataFolder data;
        Runtime rt(level_options());
        auto store = std::make_unique<testing::SecondCopyStore>(
            data.path(), [&](Store& other) { other.set_int("CurrentLevelNo", c.other_copy_writes); });
        Store& other = store->other();
        other.set_int("CurrentLevelNo", c.stored);
        rt.set_store(std::move(store));
        ASSERT_TRUE(rt.scenes().load_build_list(rt.options().content_dir));
        rt.scenes().load(c.build_index);
        ASSERT_TRUE(rt.scenes().perform_pending_load());
        rt.frame();
        EXPECT_EQ(other.get_int("CurrentLevelNo"), c.after);
    }
}

TEST_F(LevelTest, StartTakesTheInstanceAndFreezesTheHand) {
    open(3);
    rt.frame();
    EXPECT_EQ(GameManager::instance.get(), gm);
    ASSERT_TRUE(gm->myRigidBody);
    EXPECT_EQ(gm->myRigidBody->constraints(), kFreezeAll);
}

TEST_F(LevelTest, ReelInLatchesOnlyOnATargetContactWhileReleased) {
    open(3);
    rt.frame();
    GameObject& target = obj("Target");
    // Released away from the target: nothing starts.
    gm->Mouse_is_up = true;
    rt.run_frames(5);
    EXPECT_FALSE(gm->is_cut_rop);
    // Touching the target while pressed: blue, but no reel-in.
    gm->Mouse_is_up = false;
    gm->on_collision_stay({ObjectRef(&target)});
    EXPECT_FALSE(gm->is_cut_rop);
    EXPECT_EQ(rope_material(), "rope_blue");
    // The target comes into the released hand: the reel-in latches.
    gm->Mouse_is_up = true;
    gm->on_collision_stay({ObjectRef(&target)});
    EXPECT_TRUE(gm->is_cut_rop);
    // Pressing again does not stop it.
    gm->Mouse_is_up = false;
    Rope* rope = obj("Rope").get_component<Rope>();
    float before = rope->length();
    rt.run_frames(10);
    EXPECT_TRUE(gm->is_cut_rop);
    EXPECT_TRUE(rope->anchored());
    EXPECT_LT(rope->length(), before - 0.5f);
    // The target rides on the hand: moved to it, then the cut draws the hand in by 0.1.
    Vec3 hand = obj("Hand").position(), t = target.position();
    EXPECT_LT(distance(hand, t), 0.1f + 1e-3f);
}

TEST_F(LevelTest, RopeMaterialFollowsTheTargetContactAndStaysBlackWhileReeling) {
    open(3);
    rt.frame();
    GameObject& target = obj("Target");
    GameObject& wall = tagged("Wall", "Objects");
    gm->on_collision_stay({ObjectRef(&target)});
    EXPECT_EQ(rope_material(), "rope_blue");
    gm->on_collision_exit({ObjectRef(&wall)});
    EXPECT_EQ(rope_material(), "rope_blue");
    gm->on_collision_exit({ObjectRef(&target)});
    EXPECT_EQ(rope_material(), "rope_black");
    gm->Mouse_is_up = true;
    gm->on_collision_stay({ObjectRef(&target)});
    EXPECT_EQ(rope_material(), "rope_blue");
    rt.frame();  // the frame's every-frame hook sets it black again
    EXPECT_EQ(rope_material(), "rope_black");
}

TEST_F(LevelTest, ObstacleContactsSwitchFreezeAllAndFreezeRotation) {
    open(3);
    rt.frame();
    GameObject& a = tagged("A", "Objects");
    GameObject& b = tagged("B", "Objects");
    gm->on_collision_enter({ObjectRef(&a)});
    EXPECT_EQ(gm->myRigidBody->constraints(), kFreezeRotation);
    EXPECT_TRUE(gm->objectDetected);
    gm->on_collision_enter({ObjectRef(&b)});
    EXPECT_EQ(gm->myRigidBody->constraints(), kFreezeRotation);
    // The first of two overlapping contacts to end restores freeze-all.
    gm->on_collision_exit({ObjectRef(&a)});
    EXPECT_EQ(gm->myRigidBody->constraints(), kFreezeAll);
    EXPECT_FALSE(gm->objectDetected);
    gm->on_collision_exit({ObjectRef(&b)});
    EXPECT_EQ(log_count("Enter Object Found "), 2);
    EXPECT_EQ(log_count("Exit Object Found "), 2);
}

TEST_F(LevelTest, EachEnemyContactRunsItsOwnLoseRoutine) {
    open(3);
    rt.frame();
    GameObject& enemy = obj("Enemy");
    gm->on_collision_enter({ObjectRef(&enemy)});
    rt.run_seconds(0.2);
    gm->on_collision_enter({ObjectRef(&enemy)});
    EXPECT_EQ(obj("Flash").get_component<ParticleEffect>()->play_count(), 2);
    rt.run_seconds(0.35);  // 0.55 s after the first contact: its run has swapped the sprites
    EXPECT_EQ(obj("Player").get_component<SpriteRenderer>()->sprite.name, "player_sad");
    EXPECT_EQ(obj("Enemy").get_component<SpriteRenderer>()->sprite.name, "enemy_happy");
    EXPECT_FALSE(obj("Enemy/Eyes").active_self());
    EXPECT_FALSE(obj("Canvas/LosePanel").active_self());
    rt.run_seconds(0.97);  // 1.52 s: the first run is past its one-second wait
    EXPECT_TRUE(obj("Canvas/LosePanel").active_self());
    EXPECT_EQ(log_count("No AdManager: interstitial request skipped"), 1);
    rt.run_seconds(0.2);  // 1.72 s: the second run, 0.2 s later
    EXPECT_EQ(log_count("No AdManager: interstitial request skipped"), 2);
    EXPECT_TRUE(obj("Main Camera").get_component<Animator>()->get_bool("Start_Camera_Anim"));
}

TEST_F(LevelTest, EnemyAfterAWinOpensBothPanels) {
    open(3);
    rt.frame();
    gm->MakeGameWin();
    EXPECT_TRUE(gm->Chnage_Dog_Sprite);
    EXPECT_EQ(obj("Player").get_component<SpriteRenderer>()->sprite.name, "player_happy");
    rt.run_seconds(0.3);
    gm->on_collision_enter({ObjectRef(&obj("Enemy"))});
    rt.run_seconds(2);
    EXPECT_TRUE(obj("Canvas/WinPanel").active_self());
    EXPECT_TRUE(obj("Canvas/LosePanel").active_self());
    EXPECT_FALSE(gm->Chnage_Dog_Sprite);
    EXPECT_FALSE(gm->Change_Target_Win_Sprite);
    // The lose run came last: its sprites stay.
    EXPECT_EQ(obj("Player").get_component<SpriteRenderer>()->sprite.name, "player_sad");
}

TEST_F(LevelTest, ARunWhoseLevelIsLeftDoesNothingMore) {
    open(3);
    rt.frame();
    gm->MakeGameOver();
    rt.run_seconds(0.5);
    rt.scenes().load(4);
    rt.run_seconds(1);  // the old run's wait ends in the new level
    EXPECT_FALSE(obj("Canvas/LosePanel").active_self());
    EXPECT_EQ(log_count("No AdManager"), 0);
}

TEST_F(LevelTest, HandZIsForcedToZeroEveryFrame) {
    open(3);
    rt.frame();
    GameObject& hand = obj("Hand");
    hand.set_position({1, 2, 3});
    rt.frame();
    EXPECT_EQ(hand.position(), (Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace wrapline
