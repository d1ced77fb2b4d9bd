/*
 * Checks the props that bring about a win or a loss, or answer one: contacts that start the
 * controller's win and lose runs, class-wide flags raised by a touch, and the sprite and object
 * swaps that follow. RopeLevel opens the test level with its GameManager, while a plain PropsWorld
 * has none, which shows what a prop does without a controller. Runs play out over time, so the
 * tests step the clock to just before and just after a moment that matters. The flags are static
 * and outlive a world, so each case depends on starting with them down.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "game/levels/change_extra_sprite_over.h"
#include "game/levels/change_extra_sprite_win.h"
#include "game/levels/change_go_image.h"
#include "game/levels/change_target_win_sprite.h"
#include "game/levels/drag.h"
#include "game/levels/enmy_game_over.h"
#include "game/levels/pause_aenim.h"
#include "game/levels/player_bool_active.h"
#include "props_world.h"

namespace wrapline {
namespace {

using testing::PropsWorld;

// The test rope level with its controller; the rope's pieces set by hand.
struct RopeLevel : PropsWorld {
    // Must stay the first member: it opens the level, and the lookups below search that level for
    // their objects as they are initialised, in the order written.
    GameManager& gm = open_rope_level();
    GameObject& rope = obj("Rope");
    GameObject& target = obj("Target");
    GameObject& hand = obj("Hand");

    // Gives the rope exactly n children, which is what the win check looks at. Pieces are taken
    // off the end, so the earlier ones survive. The shrinking loop relies on destroy lowering
    // child_count at once; otherwise it would not end.
    void set_pieces(int n) {
        while (rope.child_count() < n) world().create_object("Piece", &rope);
        while (rope.child_count() > n) world().destroy(*rope.child(rope.child_count() - 1));
        world().flush_destroyed();
    }
    std::string sprite_of(const char* path) { return obj(path).get_component<SpriteRenderer>()->sprite.name; }
    // Each lose run writes this line once its one-second wait is over, so the count tells
    // overlapping runs apart; the panel, once open, cannot.
    int lose_runs_done() { return log_count("No AdManager: interstitial request skipped"); }
};

TEST(PlayerBoolActive, WinsOnlyWhenTheTargetArrivesOnAOnePieceRope) {
    RopeLevel w;
    GameObject& goal = w.make("Goal", "Player");
    auto& active = w.add<Player_bool_Active>(goal);
    // Wrapped rope: the contact does nothing, and nothing later either.
    w.set_pieces(2);
    active.on_collision_enter({ObjectRef(&w.target)});
    w.rt.run_seconds(0.5);
    // The win is started through a named timer on the controller, so a pending entry shows that a
    // contact was accepted before anything is visible. The contact made with two pieces is not
    // remembered: shortening the rope later does not start a win by itself.
    EXPECT_FALSE(w.rt.timers().pending(w.gm.id(), "MakeGameWin"));
    EXPECT_EQ(w.sprite_of("Player"), "player_idle");
    // A later contact once the rope is one piece starts the win 0.2 s later.
    w.set_pieces(1);
    active.on_collision_enter({ObjectRef(&w.hand)});  // not the target
    EXPECT_FALSE(w.rt.timers().pending(w.gm.id(), "MakeGameWin"));
    active.on_collision_enter({ObjectRef(&w.target)});
    EXPECT_TRUE(w.rt.timers().pending(w.gm.id(), "MakeGameWin"));
    // 0.16 s and then 0.22 s after the contact, one on each side of the 0.2 s delay.
    w.rt.run_seconds(0.16);
    EXPECT_EQ(w.sprite_of("Player"), "player_idle");
    w.rt.run_seconds(0.06);
    EXPECT_EQ(w.sprite_of("Player"), "player_happy");
    // Now 1.32 s after the contact, about 1.1 s into the win run, which is late enough for its
    // panel to be open.
    w.rt.run_seconds(1.1);
    EXPECT_TRUE(w.obj("Canvas/WinPanel").active_self());
}

TEST(PlayerBoolActive, TheHandLeavingLowersTheSpriteFlag) {
    RopeLevel w;
    auto& active = w.add<Player_bool_Active>(w.make("Goal", "Player"));
    // Raised by hand, since only the lowering is under test: the target leaving must not lower it,
    // the hand leaving must.
    Player_bool_Active::Is_Chnage_Sprite = true;
    active.on_collision_exit({ObjectRef(&w.target)});
    EXPECT_TRUE(Player_bool_Active::Is_Chnage_Sprite);
    active.on_collision_exit({ObjectRef(&w.hand)});
    EXPECT_FALSE(Player_bool_Active::Is_Chnage_Sprite);
}

TEST(PlayerBoolActive, WithoutAControllerTheContactOnlyLeavesALine) {
    PropsWorld w;
    auto& active = w.add<Player_bool_Active>(w.make("Goal", "Player"));
    GameObject& target = w.make("Target", "target");
    // With no controller there is no rope to count, so the contact has to end in a log line
    // instead of a win.
    active.on_collision_enter({ObjectRef(&target)});
    EXPECT_EQ(w.log_count("No GameManager with a rope: win not started"), 1);
}

TEST(EnmyGameOver, ThreeRopePiecesTouchingInOneStepGiveThreeSparksAndThreeLoseRuns) {
    RopeLevel w;
    GameObject& spark = w.make("Spark");
    w.world().park(spark);
    GameObject& enemy = w.solid("Enemy Ball", "Enmy", {2, 2, 0}, 0.5f, false);
    w.add<Enmy_game_Over>(enemy).Spark_particals = ObjectRef(&spark);
    // The enemy is in the world before the pieces are, so all three contacts begin in the single
    // frame below.
    w.rt.run_frames(2);
    // Three rope-like pieces arrive on the enemy together.
    std::vector<Vec3> at{{1.7f, 2, 0}, {2.3f, 2, 0}, {2, 2.3f, 0}};
    // Each piece is 0.3 from the enemy's centre, well inside 0.5 + 0.1, so all of them touch in
    // the next step.
    for (size_t i = 0; i < at.size(); ++i) w.solid("Piece " + std::to_string(i), "Line", at[i], 0.1f, true);
    w.rt.frame();
    EXPECT_EQ(w.objects_named("Spark(Clone)"), 3);
    std::vector<Vec3> clone_at;
    for (GameObject* o : w.world().all_objects())
        if (o->name() == "Spark(Clone)") clone_at.push_back(o->position());
    // An exact match, order included: each spark appears at the piece that touched, not at the
    // enemy, and in the order the pieces were made.
    EXPECT_EQ(clone_at, at);
    EXPECT_EQ(w.sprite_of("Player"), "player_sad");  // the runs started at once
    w.rt.run_seconds(1.05);
    // The three runs go side by side; a later one neither replaces nor cancels an earlier one.
    EXPECT_EQ(w.lose_runs_done(), 3);
    EXPECT_TRUE(w.obj("Canvas/LosePanel").active_self());
}

TEST(EnmyGameOver, ReactsToTheRopeAndTheTargetOnly) {
    struct Case { const char* tag; int runs; };
    // The hand counts for nothing here because its touch on an enemy is handled by GameManager's
    // own collision hook; reacting here as well would start a second lose run.
    for (Case c : {Case{"Line", 1}, Case{"target", 1}, Case{"Hand", 0}, Case{"Enmy", 0}, Case{"Untagged", 0}}) {
        RopeLevel w;
        auto& enemy = w.add<Enmy_game_Over>(w.make("E", "Enmy"));  // no spark template: no clone
        enemy.on_collision_enter({ObjectRef(&w.make("Other", c.tag))});
        w.rt.run_seconds(1.05);
        EXPECT_EQ(w.lose_runs_done(), c.runs) << c.tag;
    }
}

TEST(EnmyGameOver, WithoutAControllerTheSparkStillGoesOff) {
    PropsWorld w;
    GameObject& spark = w.make("Spark");
    w.world().park(spark);
    auto& enemy = w.add<Enmy_game_Over>(w.make("E", "Enmy"));
    enemy.Spark_particals = ObjectRef(&spark);
    // The spark must not depend on the controller: the clone is made even though the lose run is
    // skipped with a log line.
    enemy.on_collision_enter({ObjectRef(&w.make("Piece", "Line", {1, 2, 0}))});
    EXPECT_EQ(w.objects_named("Spark(Clone)"), 1);
    EXPECT_EQ(w.log_count("No GameManager: MakeGameOver skipped"), 1);
}

TEST(ChangeExtraSpriteOver, RopeOrHandRaisesBothFlagsAndStartsALoseRun) {
    struct Case { const char* tag; bool raised; };
    for (Case c : {Case{"Line", true}, Case{"Hand", true}, Case{"target", false}}) {
        RopeLevel w;
        auto& hazard = w.add<Change_Extra_sprite_Over>(w.make("Saw"));
        hazard.on_collision_enter({ObjectRef(&w.make("Other", c.tag))});
        // The flags are class-wide, so the target case, which comes after two that raise them,
        // passes only if they are down again when its level starts.
        EXPECT_EQ(Change_Extra_sprite_Over::Game_Over, c.raised) << c.tag;
        EXPECT_EQ(Change_Extra_sprite_Over::Make_Child, c.raised);
        w.rt.run_seconds(1.05);
        EXPECT_EQ(w.lose_runs_done(), c.raised ? 1 : 0);
    }
}

TEST(ChangeExtraSpriteOver, TheOverSwapShowsTheLossAndLowersTheFlags) {
    // The enemy's sprite changes only if You_Want_Change_enmy_Sprite is set; everything else in
    // the swap happens either way.
    for (bool enemy_too : {false, true}) {
        PropsWorld w;
        GameObject& saw = w.make("Saw");
        GameObject& hidden = w.make("Hidden");
        GameObject& shown = w.make("Shown");
        shown.set_active(false);
        auto& player = w.add<SpriteRenderer>(w.make("Player"));
        auto& enemy = w.add<SpriteRenderer>(w.make("Enemy"));
        enemy.sprite.name = "enemy_idle";
        auto& hazard = w.add<Change_Extra_sprite_Over>(saw);
        hazard.Diseble_Object = ObjectRef(&hidden);
        hazard.O_Over = ObjectRef(&shown);
        hazard.S_R_For_Player = Ref<SpriteRenderer>(&player);
        hazard.P_Over.name = "player_sad";
        hazard.S_R_For_Enmy = Ref<SpriteRenderer>(&enemy);
        hazard.E_Over.name = "enemy_happy";
        hazard.You_Want_Change_enmy_Sprite = enemy_too;
        hazard.on_collision_enter({ObjectRef(&w.make("Hand", "Hand"))});
        // Makes sure the flags were up first; without this, finding them down after the swap would
        // prove nothing.
        ASSERT_TRUE(Change_Extra_sprite_Over::Game_Over);
        // Called through the type's registration, so the operation has to be registered under
        // exactly this name and take no arguments.
        hazard.type().operation("Change_GameOver_Sprite")->call(hazard, {});
        EXPECT_FALSE(saw.active_self());
        EXPECT_FALSE(hidden.active_self());
        EXPECT_TRUE(shown.active_self());
        EXPECT_EQ(player.sprite.name, "player_sad");
        EXPECT_EQ(enemy.sprite.name, enemy_too ? "enemy_happy" : "enemy_idle");
        EXPECT_FALSE(Change_Extra_sprite_Over::Game_Over);
        EXPECT_FALSE(Change_Extra_sprite_Over::Make_Child);
    }
}

TEST(ChangeExtraSpriteWin, TheHandRaisesTheWinFlagAndTheWinSwapLowersIt) {
    PropsWorld w;
    GameObject& star = w.make("Star");
    GameObject& target = w.make("Target");
    GameObject& happy = w.make("Happy");
    happy.set_active(false);
    GameObject& eyes = w.make("Eyes");
    auto& player = w.add<SpriteRenderer>(w.make("Player"));
    auto& win = w.add<Change_Extra_sprite_Win>(star);
    win.Target_Game_Object = ObjectRef(&target);
    win.Change_Target_Game_Object = ObjectRef(&happy);
    win.Diseble_Object = ObjectRef(&eyes);
    win.S_R_For_Player = Ref<SpriteRenderer>(&player);
    win.P_Win.name = "player_happy";
    // Instace is checked only after a frame has run, giving the component its start.
    w.rt.frame();
    EXPECT_EQ(Change_Extra_sprite_Win::Instace.get(), &win);
    // Unlike Change_Extra_sprite_Over, where rope or hand will do, the rope does not raise the win
    // flag; only the hand does.
    win.on_collision_enter({ObjectRef(&w.make("Piece", "Line"))});
    EXPECT_FALSE(Change_Extra_sprite_Win::Game_win);
    win.on_collision_enter({ObjectRef(&w.make("Hand", "Hand"))});
    EXPECT_TRUE(Change_Extra_sprite_Win::Game_win);
    EXPECT_TRUE(Change_Extra_sprite_Win::Make_Child);
    EXPECT_EQ(w.log_count("Collision "), 1);
    win.Change_GameWin_Sprite();
    EXPECT_EQ(w.log_count("Chnage Game Win Sprite Truee  "), 1);
    EXPECT_FALSE(target.active_self());
    EXPECT_FALSE(eyes.active_self());
    // The swap also hides the object that carries the component itself.
    EXPECT_FALSE(star.active_self());
    EXPECT_TRUE(happy.active_self());
    EXPECT_EQ(player.sprite.name, "player_happy");
    EXPECT_FALSE(Change_Extra_sprite_Win::Game_win);
    EXPECT_FALSE(Change_Extra_sprite_Win::Make_Child);
}

TEST(ChangeTargetWinSprite, ServesEachRequestOnceInTheFrameAfterItIsRaised) {
    RopeLevel w;
    auto& obj_sprite = w.add<SpriteRenderer>(w.make("Lamp"));
    auto& server = w.add<Change_Target_Win_Sprite>(w.make("Server"));
    server.S_R_For_obj_You_want_Change_Win = Ref<SpriteRenderer>(&obj_sprite);
    server.Obj_chnaged.name = "lamp_on";
    server.S_R_For_Target_You_want_Change_Win = Ref<SpriteRenderer>(w.target.get_component<SpriteRenderer>());
    server.Target_Changed.name = "dog_happy";
    w.rt.frame();
    w.gm.MakeGameWin();  // raises the dog request at its start
    EXPECT_TRUE(w.gm.Chnage_Dog_Sprite);
    w.rt.frame();
    EXPECT_FALSE(w.gm.Chnage_Dog_Sprite);
    EXPECT_EQ(w.sprite_of("Target"), "dog_happy");
    // The two requests are served separately: the dog request changes the target's sprite and
    // leaves the lamp alone.
    EXPECT_EQ(obj_sprite.sprite.name, "");
    // Served once: a sprite set afterwards stays.
    w.target.get_component<SpriteRenderer>()->sprite.name = "dog";
    // The sprite is changed by hand before this frame, so a request served a second time would
    // show up as dog_happy.
    w.rt.frame();
    EXPECT_EQ(w.sprite_of("Target"), "dog");
    w.gm.Change_Target_Win_Sprite = true;
    w.rt.frame();
    EXPECT_FALSE(w.gm.Change_Target_Win_Sprite);
    EXPECT_EQ(obj_sprite.sprite.name, "lamp_on");
}

TEST(ChangeTargetWinSprite, WithoutAControllerThereIsNothingToServe) {
    PropsWorld w;
    w.add<Change_Target_Win_Sprite>(w.make("Server"));
    w.rt.run_frames(3);  // no crash, no line
    EXPECT_EQ(w.rt.log().lines().size(), 0u);
}

TEST(ChangeGoImage, SwapsImages09sAfterThePanelOpensAndAgainEveryFrameItStaysOpen) {
    PropsWorld w;
    GameObject& panel = w.make("Panel");
    GameObject& image = w.make("Image");
    GameObject& player = w.make("Player");
    GameObject& enemy = w.make("Enemy");
    panel.set_active(false);
    image.set_active(false);
    auto& go = w.add<Change_Go_Image>(w.make("Go"));
    go.Player = ObjectRef(&player);
    go.Enmy = ObjectRef(&enemy);
    go.Game_Win_image = ObjectRef(&image);
    go.Game_Win_Panal = ObjectRef(&panel);
    // A closed panel must not start the wait, so a full second passes first, longer than the 0.9 s
    // delay.
    w.rt.run_seconds(1);
    EXPECT_FALSE(image.active_self());
    panel.set_active(true);
    // 0.86 s and then 0.92 s after opening, one on each side of the 0.9 s delay.
    w.rt.run_seconds(0.86);
    EXPECT_FALSE(image.active_self());
    EXPECT_TRUE(player.active_self());
    w.rt.run_seconds(0.06);
    EXPECT_TRUE(image.active_self());
    EXPECT_FALSE(enemy.active_self());
    EXPECT_FALSE(player.active_self());
    // Each later frame's call does the same again: shown player is hidden again.
    player.set_active(true);
    // Every frame with the panel open schedules a call of its own, so more come due within these
    // 0.05 s and hide the player again.
    w.rt.run_seconds(0.05);
    EXPECT_FALSE(player.active_self());
    panel.set_active(false);
    // The last call was scheduled just before the panel closed and is due within 0.9 s, so after
    // one second none is left and the player can stay shown.
    w.rt.run_seconds(1);  // the calls already scheduled run out
    player.set_active(true);
    w.rt.run_seconds(1);
    EXPECT_TRUE(player.active_self());
}

TEST(PauseAenim, StopsTheAnimatorOnceTheDragReelInFlagIsUpAndNeverRestartsIt) {
    PropsWorld w;
    GameObject& enemy = w.make("Enemy");
    auto& animator = w.add<Animator>(enemy);
    auto& pause = w.add<Pause_Aenim>(w.make("Pause"));
    pause.animator_You_wantpause = Ref<Animator>(&animator);
    w.rt.run_frames(2);
    EXPECT_TRUE(animator.enabled());
    // This is DRAG's static flag, not the GameManager member of the same name.
    DRAG::Change_Target_Win_Sprite = true;
    w.rt.frame();
    EXPECT_FALSE(animator.enabled());
    // Lowering the flag must not start the animator again; it also leaves the static flag down for
    // whatever test runs next.
    DRAG::Change_Target_Win_Sprite = false;
    w.rt.frame();
    EXPECT_FALSE(animator.enabled());
}

}  // namespace
}  // namespace wrapline
