/*
 * Checks how DRAG turns pointer and contact events into a lost or won level. The tests call its
 * hooks directly, then step the runtime's clock and look at sprites, panels, flags and named
 * timers. Both outcomes run in two stages, a sprite swap and then a panel one second later, so the
 * waits are chosen to land just before or just after a stage. Several flags are static and outlive
 * a level, which is why DragLevel sets the hazard flag before it loads the scene.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/rope/rope.h"
#include "game/levels/change_extra_sprite_over.h"
#include "game/levels/change_extra_sprite_win.h"
#include "game/levels/drag.h"
#include "game/levels/player_bool_active.h"
#include "props_world.h"

namespace wrapline {
namespace {

// A DRAG level: the test rope level with the hand's GameManager swapped for DRAG.
struct DragLevel : testing::PropsWorld {
    DRAG* drag = nullptr;
    GameObject* hand = nullptr;

    // The references are copied from the scene's GameManager, so it may be destroyed only after
    // the last copy; from then on DRAG alone drives the hand. The frame at the end lets DRAG
    // start, which takes the instance and lowers a hazard flag left up, so a test that wants the
    // flag must raise it after construction.
    explicit DragLevel(bool hazard_flag_left_up = false) {
        Change_Extra_sprite_Over::Game_Over = hazard_flag_left_up;
        rt.scenes().load_build_list(rt.options().content_dir);
        rt.scenes().load(0);
        rt.scenes().perform_pending_load();
        hand = &obj("Hand");
        GameManager* gm = hand->get_component<GameManager>();
        DRAG& d = hand->add_component<DRAG>();
        d.Rope_Script = gm->RopeObject;
        d.Target = gm->Target;
        d.Mat_Blue_For_Line = gm->Mat_Blue_For_Line;
        d.Mat_black_For_Line = gm->Mat_black_For_Line;
        d.Flesh_Particals = gm->Flesh_Particals;
        d.S_R_For_Player = gm->S_R_For_Player;
        d.P_Over = gm->P_Over;
        d.P_Win = gm->P_Win;
        d.S_R_For_Enmy = gm->S_R_For_Enmy;
        d.E_Over = gm->E_Over;
        d.E_Win = gm->E_Win;
        d.S_R_For_Target = gm->S_R_For_Target;
        d.Diseble_Object = ObjectRef(&obj("Enemy/Eyes"));
        d.Game_Over_Panal = gm->Game_Over_Panal;
        d.Game_Win_Panal = gm->Game_Win_Panal;
        d.Camara_Animator = gm->Camara_Animator;
        world().destroy(*gm);
        drag = &d;
        rt.frame();
    }
    bool lose_panel() { return obj("Canvas/LosePanel").active_self(); }
    bool win_panel() { return obj("Canvas/WinPanel").active_self(); }
    std::string sprite_of(const char* path) { return obj(path).get_component<SpriteRenderer>()->sprite.name; }
    // Calls the given hook with a collision made up on the spot, so no bodies have to meet. A test
    // must send enter, stay and exit itself, in the order it needs.
    void touch(void (DRAG::*hook)(const Collision&), GameObject& other) { (drag->*hook)({ObjectRef(&other)}); }
    GameObject& target() { return obj("Target"); }
};

TEST(DragController, StartTakesTheInstanceAndLeavesTheConstraints) {
    DragLevel w;
    EXPECT_EQ(DRAG::Instance_drag.get(), w.drag);
    ASSERT_TRUE(w.drag->rb);
    EXPECT_EQ(w.drag->rb->constraints(), kFreezeAll);  // as the scene set them
}

// Each contact runs its own timers: the one at 0 s opens the panel at 0.5 + 1 = 1.5 s and the one
// at 1.0 s at 2.5 s. A second contact neither cancels nor delays the first.
TEST(DragController, EnemyContactsSwapSpritesAtHalfASecondAndOpenThePanelASecondLater) {
    DragLevel w;
    GameObject& enemy = w.obj("Enemy");
    w.touch(&DRAG::on_collision_enter, enemy);
    w.rt.run_seconds(1.0);
    w.touch(&DRAG::on_collision_enter, enemy);  // a second contact at 1.0 s
    EXPECT_EQ(w.obj("Flash").get_component<ParticleEffect>()->play_count(), 2);
    EXPECT_TRUE(w.drag->Is_Game_over);
    EXPECT_EQ(w.sprite_of("Player"), "player_sad");
    EXPECT_FALSE(w.lose_panel());
    w.rt.run_seconds(0.52);  // 1.52 s: the first contact's panel
    EXPECT_TRUE(w.lose_panel());
    EXPECT_TRUE(DRAG::Make_Child);
    EXPECT_TRUE(w.obj("Main Camera").get_component<Animator>()->get_bool("Start_Camera_Anim"));
    // The panel is closed by hand so that the second contact's opening can be seen: still closed
    // at 2.42 s, open again at 2.57 s.
    w.obj("Canvas/LosePanel").set_active(false);
    w.rt.run_seconds(0.9);
    EXPECT_FALSE(w.lose_panel());
    w.rt.run_seconds(0.15);  // 2.57 s: the second contact's panel
    EXPECT_TRUE(w.lose_panel());
    EXPECT_FALSE(w.win_panel());
}

TEST(DragController, AHazardFlagLeftUpByAnEarlierLevelIsLoweredAsTheLevelStarts) {
    DragLevel w(true);
    EXPECT_FALSE(Change_Extra_sprite_Over::Game_Over);
    w.rt.run_seconds(1.0);
    EXPECT_FALSE(w.lose_panel());
    // The timer is checked too, because a closed panel alone could mean a loss that is still on
    // its way.
    EXPECT_FALSE(w.rt.timers().pending(w.drag->id(), "ActiveGameOverPanal"));
}

TEST(DragController, AHazardFlagRaisedInTheLevelOpensTheLosePanelAboutHalfASecondIn) {
    DragLevel w;
    Change_Extra_sprite_Over::Game_Over = true;
    w.rt.run_seconds(0.45);
    EXPECT_FALSE(w.lose_panel());
    w.rt.run_seconds(0.1);
    EXPECT_TRUE(w.lose_panel());
    EXPECT_TRUE(w.rt.timers().pending(w.drag->id(), "ActiveGameOverPanal"));  // one more every frame
}

// The flag is up from the start, so the hazard path alone would have opened the panel after about
// 0.5 s. It is still closed at 1.0 s and opens by 1.55 s, which fits the contact's own 1.5 s.
TEST(DragController, AnEnemyContactStopsTheHazardPathButItsOwnLossStillOpensThePanel) {
    DragLevel w;
    w.touch(&DRAG::on_collision_enter, w.obj("Enemy"));
    Change_Extra_sprite_Over::Game_Over = true;
    w.rt.run_seconds(1.0);
    EXPECT_FALSE(w.lose_panel());  // the hazard path is blocked by Is_Game_over
    w.rt.run_seconds(0.55);
    EXPECT_TRUE(w.lose_panel());
}

TEST(DragController, AnyContactEndLowersThePointerReleasedFlag) {
    // A fresh level for each tag keeps one contact's effects out of the next round.
    for (const char* tag : {"target", "Objects", "Line", "Untagged"}) {
        DragLevel w;
        w.drag->on_pointer_up({});
        EXPECT_TRUE(w.drag->Mouse_is_up);
        w.touch(&DRAG::on_collision_exit, w.make("Other", tag));
        EXPECT_FALSE(w.drag->Mouse_is_up) << tag;
    }
}

TEST(DragController, PointerUpRaisesTheReleasedFlagAndTheSwapPermissionPointerDownLowersThem) {
    DragLevel w;
    w.drag->on_pointer_up({});
    EXPECT_TRUE(w.drag->Mouse_is_up);
    EXPECT_TRUE(Player_bool_Active::Is_Chnage_Sprite);
    w.drag->on_pointer_down({});
    EXPECT_FALSE(w.drag->Mouse_is_up);
    EXPECT_FALSE(Player_bool_Active::Is_Chnage_Sprite);
}

TEST(DragController, LettingGoOnTheTargetReelsInAndWins) {
    DragLevel w;
    Rope* rope = w.obj("Rope").get_component<Rope>();
    w.hand->set_position({0, 2, 0});
    w.rt.run_frames(3);
    // The length is read after the hand's move has had three frames to reach the rope, and before
    // the reel-in, so it is the base for the 5 x 0.2 = 1.0 check below.
    const float before = rope->length();
    // Held on the target: blue, nothing else.
    w.touch(&DRAG::on_collision_stay, w.target());
    EXPECT_EQ(w.obj("Rope").get_component<MeshRenderer>()->material.name, "rope_blue");
    EXPECT_FALSE(w.drag->is_cut_rop);
    // The win needs both the release and a contact with the target: the same stay call that just
    // coloured the rope now cuts it.
    w.drag->on_pointer_up({});
    w.touch(&DRAG::on_collision_stay, w.target());
    EXPECT_TRUE(w.drag->is_cut_rop);
    EXPECT_TRUE(DRAG::Change_Target_Win_Sprite);
    const Vec3 target_at = w.target().position();
    w.rt.run_frames(5);
    EXPECT_NEAR(rope->length(), before - 1.0f, 0.05f);  // 0.2 per frame
    EXPECT_EQ(w.target().position(), target_at);        // the target is not carried
    // The five frames above count for 0.1 s, so this makes 0.58 s, and the next 0.02 s is the
    // single frame that reaches 0.6 s. Changing the frame count above shifts both checks.
    w.rt.run_seconds(0.48);  // 0.58 s after the let-go: not yet
    EXPECT_TRUE(w.obj("Target").get_component<SpriteRenderer>()->visible);
    w.rt.run_seconds(0.02);  // 0.6 s: the win swap, in the frame that reaches it
    EXPECT_FALSE(w.obj("Target").get_component<SpriteRenderer>()->visible);
    EXPECT_EQ(w.sprite_of("Player"), "player_happy");
    EXPECT_EQ(w.sprite_of("Enemy"), "enemy_sad");
    EXPECT_FALSE(w.obj("Enemy/Eyes").active_self());
    EXPECT_TRUE(DRAG::Chnage_Dog_Sprite);
    EXPECT_FALSE(w.win_panel());
    // The panel follows the swap by one second, and both sprite flags are down again by then.
    w.rt.run_seconds(1.0);
    EXPECT_TRUE(w.win_panel());
    EXPECT_FALSE(DRAG::Chnage_Dog_Sprite);
    EXPECT_FALSE(DRAG::Change_Target_Win_Sprite);
    EXPECT_EQ(w.log_count("AdManager"), 0);  // no interstitial here
}

// Either win swap keeps the win at once: the stored progress opens the next
// build index (here 1, the level is at 0) by the raise-only rule.
TEST(DragController, EachWinPathRaisesTheStoredProgressToTheNextLevel) {
    for (const char* win : {"Change_GameWin_Sprite", "Game_win_Extra"}) {
        DragLevel w;
        w.rt.store().set_int("CurrentLevelNo", 0);
        // The win methods are looked up by their text names, so renaming one without its
        // registered name fails here. Calling them directly skips the 0.6 s wait.
        const OperationInfo* op = w.drag->type().operation(win);  // as the timer calls it
        ASSERT_NE(op, nullptr) << win;
        op->call(*w.drag, {});
        EXPECT_EQ(w.rt.store().get_int("CurrentLevelNo"), 1) << win;
        w.rt.store().set_int("CurrentLevelNo", 5);  // a higher value stays
        op->call(*w.drag, {});
        EXPECT_EQ(w.rt.store().get_int("CurrentLevelNo"), 5) << win;
    }
}

TEST(DragController, WithTheStarsFlagTheWinGoesThroughItsSwap) {
    DragLevel w;
    GameObject& star = w.make("Star");
    w.add<Change_Extra_sprite_Win>(star);
    w.rt.frame();
    // Raised after the star has had a frame to start in, and before the let-go that has to see it.
    Change_Extra_sprite_Win::Game_win = true;
    w.drag->on_pointer_up({});
    // Let go against anything but the target: no reel-in, star or not.
    w.touch(&DRAG::on_collision_stay, w.make("Wall", "Objects"));
    EXPECT_FALSE(w.drag->is_cut_rop);
    EXPECT_EQ(w.drag->rb->constraints(), DRAG::kZLock);
    w.touch(&DRAG::on_collision_stay, w.target());
    EXPECT_TRUE(w.drag->is_cut_rop);
    EXPECT_EQ(w.log_count("GAmwe Win 00"), 1);
    // 0.65 s is just past the swap at 0.6 s, which also hides the star; another second takes the
    // clock past the panel at 1.6 s.
    w.rt.run_seconds(0.65);
    EXPECT_EQ(w.log_count("Chnage Game Win Sprite Truee  "), 1);
    EXPECT_FALSE(star.active_self());
    w.rt.run_seconds(1.0);
    EXPECT_TRUE(w.win_panel());
}

// The contact sets Is_Game_over, and letting go on the target afterwards neither cuts the rope nor
// starts the swap timer. The 2 s run outlasts the 1.6 s that a win takes to show its panel.
TEST(DragController, AfterAnEnemyNoWinPathFires) {
    DragLevel w;
    w.touch(&DRAG::on_collision_enter, w.obj("Enemy"));
    w.drag->on_pointer_up({});
    w.touch(&DRAG::on_collision_stay, w.target());
    EXPECT_FALSE(w.drag->is_cut_rop);
    EXPECT_FALSE(w.rt.timers().pending(w.drag->id(), "Change_GameWin_Sprite"));
    w.rt.run_seconds(2);
    EXPECT_FALSE(w.win_panel());
}

TEST(DragController, ObstacleContactsLockZAndTheirEndFreezesAll) {
    DragLevel w;
    GameObject& wall = w.make("Wall", "Objects");
    w.touch(&DRAG::on_collision_enter, wall);
    EXPECT_EQ(w.drag->rb->constraints(), DRAG::kZLock);
    w.touch(&DRAG::on_collision_exit, wall);
    EXPECT_EQ(w.drag->rb->constraints(), kFreezeAll);
    // A stay after the exit locks Z again, so the constraints follow the latest event and not just
    // the first touch.
    w.touch(&DRAG::on_collision_stay, wall);
    EXPECT_EQ(w.drag->rb->constraints(), DRAG::kZLock);
}

TEST(DragController, TouchingTheObjectLightsItUp) {
    DragLevel w;
    auto& lamp = w.add<SpriteRenderer>(w.make("Lamp", "Object"));
    lamp.sprite.name = "lamp_off";
    w.drag->S_R_For_Object = Ref<SpriteRenderer>(&lamp);
    w.drag->Lighted_Object.name = "lamp_on";
    // The tags differ by one letter: "Objects" marks an obstacle and leaves the lamp off, while
    // "Object" marks the thing that lights up.
    w.touch(&DRAG::on_collision_enter, w.make("Other", "Objects"));
    EXPECT_EQ(lamp.sprite.name, "lamp_off");
    w.touch(&DRAG::on_collision_enter, lamp.object());
    EXPECT_EQ(lamp.sprite.name, "lamp_on");
}

}  // namespace
}  // namespace wrapline
