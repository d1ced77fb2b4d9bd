/*
 * Exercises the moving and touch-driven props of the levels, each in a small world holding just
 * the objects the prop refers to. Contact rules are mostly checked by calling the collision hooks
 * with objects made for their tag; one punch test lets physics report the contacts instead. Motion
 * is checked by stepping frames and comparing positions. The fish tests also pick their random
 * seed, because two draws at the start decide whether its movement is delayed.
 */
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/ball_animation.h"
#include "game/levels/bomb_blast.h"
#include "game/levels/change_scale.h"
#include "game/levels/fish_animation.h"
#include "game/levels/punch_anim.h"
#include "props_world.h"

namespace wrapline {
namespace {

using testing::PropsWorld;

TEST(BombBlast, HandRopeOrTargetSetTheBombOffAnythingElseDoesNot) {
    struct Case { const char* tag; bool blows; };
    for (Case c : {Case{"Hand", true}, Case{"Line", true}, Case{"target", true}, Case{"Enmy", false},
                   Case{"Objects", false}}) {
        PropsWorld w;
        GameObject& bomb = w.make("Bomb");
        GameObject& blast = w.make("Blast");
        // Starts hidden, so a contact that sets nothing off must leave the pair as it is: bomb
        // shown, blast hidden.
        blast.set_active(false);
        auto& b = w.add<Bomb_Blast>(bomb);
        b.Bomb = ObjectRef(&bomb);
        b.Bomb_Blast_Efect = ObjectRef(&blast);
        b.on_collision_enter({ObjectRef(&w.make("Other", c.tag))});
        EXPECT_EQ(bomb.active_self(), !c.blows) << c.tag;
        EXPECT_EQ(blast.active_self(), c.blows) << c.tag;
    }
}

TEST(ChangeScale, AnyContactHidesAndOnlyRopeOrHandShowsAtOneOneZero) {
    struct Case { std::vector<const char*> contacts; Vec3 scale; };
    // The last contact decides: Enmy then Hand ends at (1, 1, 0), while Line then target ends at
    // zero. The ladder's own (2, 3, 4) matches neither result, so a contact that did nothing would
    // fail.
    for (const Case& c : {Case{{"Enmy"}, {0, 0, 0}}, Case{{"Enmy", "Hand"}, {1, 1, 0}},
                          Case{{"Hand", "Line", "Hand"}, {1, 1, 0}}, Case{{"Line", "target"}, {0, 0, 0}},
                          Case{{"Line"}, {1, 1, 0}}}) {
        PropsWorld w;
        GameObject& ladder = w.make("Ladder");
        ladder.set_local_scale({2, 3, 4});
        auto& s = w.add<Change_scale>(w.make("Switch"));
        s.Incres_Scale = ObjectRef(&ladder);
        for (const char* tag : c.contacts) s.on_collision_enter({ObjectRef(&w.make(tag, tag))});
        EXPECT_EQ(ladder.local_scale(), c.scale) << c.contacts.back();
    }
}

TEST(PunchAnim, AnyContactEndStopsThePunchTheHandsNextStepRestartsIt) {
    PropsWorld w;
    GameObject& boxer = w.make("Boxer");
    auto& animator = w.add<Animator>(boxer);
    animator.set_enabled(false);
    auto& punch = w.add<Punch_anim>(boxer);
    punch.punch_aenimator = Ref<Animator>(&animator);
    GameObject& hand = w.make("Hand", "Hand");
    GameObject& wall = w.make("Wall", "Objects");
    punch.on_collision_enter({ObjectRef(&wall)});
    EXPECT_FALSE(animator.enabled());  // a wall does not wake it
    punch.on_collision_enter({ObjectRef(&hand)});
    EXPECT_TRUE(animator.enabled());
    punch.on_collision_exit({ObjectRef(&wall)});  // the hand still touches
    EXPECT_FALSE(animator.enabled());
    // The wall's stay must not undo the stop; only the hand's stay does.
    punch.on_collision_stay({ObjectRef(&wall)});
    EXPECT_FALSE(animator.enabled());
    punch.on_collision_stay({ObjectRef(&hand)});
    EXPECT_TRUE(animator.enabled());
    punch.on_collision_exit({ObjectRef(&hand)});
    EXPECT_FALSE(animator.enabled());
}

TEST(PunchAnim, OverlappingContactsThroughPhysics) {
    PropsWorld w;
    GameObject& boxer = w.solid("Boxer", "Enmy", {0, 0, 0}, 0.5f, false);
    auto& animator = w.add<Animator>(boxer);
    animator.set_enabled(false);
    w.add<Punch_anim>(boxer).punch_aenimator = Ref<Animator>(&animator);
    // 0.6 from the boxer's centre is less than 0.5 + 0.3, so the hand on one side and the rock on
    // the other both overlap the boxer from the start.
    GameObject& hand = w.solid("Hand", "Hand", {0.6f, 0, 0}, 0.3f, true);
    GameObject& rock = w.solid("Rock", "Objects", {-0.6f, 0, 0}, 0.3f, true);
    w.rt.run_frames(2);
    EXPECT_TRUE(animator.enabled());
    rock.set_position({-5, 0, 0});  // the rock's contact ends while the hand stays
    w.rt.frame();
    EXPECT_FALSE(animator.enabled());
    w.rt.frame();  // the hand's next contact step enables it again
    EXPECT_TRUE(animator.enabled());
    (void)hand;
}

// Members are built in the order written, so each parent must stand above its child: pond, then
// fish, then teeth. The tests expect the fish at local height -1, which is world height 0 under a
// pond at 1.
struct Pond : PropsWorld {
    GameObject& pond = make("Pond", "Untagged", {0, 1, 0});
    GameObject& fish = world().create_object("Fish", &pond);
    GameObject& teeth = world().create_object("Teeth", &fish);
    GameObject& drop = make("Drop", "Water_Drop");
    SpriteRenderer& splash = add<SpriteRenderer>(drop);
    FIsh_Animation& anim = add<FIsh_Animation>(fish);

    explicit Pond(uint64_t seed) {
        fish.set_tag("Enmy");
        anim.Fish = ObjectRef(&fish);
        anim.Water_Drop = Ref<SpriteRenderer>(&splash);
        anim.Obje_For = ObjectRef(&teeth);
        // Seeded last, but before the first frame: late_for holds only if the fish's start takes
        // the first two draws after this.
        rt.random().seed(seed);
    }
    // What the start's two draws give for this seed.
    static bool late_for(uint64_t seed) {
        // Same ranges and order as the fish's start, chance first and roll second. A chance of 0.6
        // with a roll of 0.5 means a late fish; with a roll of 0.7 it does not.
        Random r(seed);
        float chance = r.range(0.1f, 1.0f);
        return r.range(0.0f, 1.0f) <= chance;
    }
    void touch(const char* tag) { anim.on_collision_enter({ObjectRef(&make(tag, tag))}); }
};

uint64_t seed_with_late_fish(bool late) {
    for (uint64_t s = 1; s < 200; ++s)
        if (Pond::late_for(s) == late) return s;
    // No seed from 1 to 199 gave the wanted outcome; 0 itself was not tried.
    return 0;
}

TEST(FIshAnimation, WithoutTheDelayTheFishRisesTurnsAtTheMasksAndSinks) {
    Pond w(seed_with_late_fish(false));
    w.rt.frame();
    EXPECT_FALSE(w.anim.Go_fish);
    EXPECT_TRUE(w.anim.Go_Upper);
    EXPECT_FALSE(w.splash.visible);  // the 0 s timer hid the drop at once
    EXPECT_FALSE(w.anim.is_eneble_water);
    const float y0 = w.fish.local_position().y;
    // The first frame already moves the fish one step of 0.01, from -1 to -0.99; ten more bring it
    // to -0.89.
    EXPECT_NEAR(y0, -1 + 0.01f, 1e-5f);
    w.rt.run_frames(10);
    EXPECT_NEAR(w.fish.local_position().y, y0 + 0.1f, 1e-4f);
    w.touch("Up_Mask");
    EXPECT_TRUE(w.anim.Go_Down);
    EXPECT_FALSE(w.anim.Go_Upper);
    EXPECT_NEAR(w.fish.local_euler_angles().z, 180, 1e-3f);
    const float top = w.fish.local_position().y;
    w.rt.run_frames(5);
    EXPECT_NEAR(w.fish.local_position().y, top - 0.05f, 1e-4f);
    w.touch("Bottam_Mask");
    EXPECT_TRUE(w.anim.Go_Upper);
    EXPECT_NEAR(w.fish.local_euler_angles().z, 0, 1e-3f);
}

TEST(FIshAnimation, WithTheDelayEveryStepComesThreeSecondsLate) {
    Pond w(seed_with_late_fish(true));
    w.rt.frame();
    EXPECT_TRUE(w.anim.Go_fish);
    w.rt.run_frames(148);  // 50 frames a second: nothing is due before 3 s
    EXPECT_FLOAT_EQ(w.fish.local_position().y, -1);
    w.rt.run_frames(52);  // the steps of the first second come due, one a frame
    // 201 frames have run, 4.02 s, so the steps asked for in about the first second are due and
    // the height is near -0.5. The tolerance allows for two steps more or fewer.
    EXPECT_NEAR(w.fish.local_position().y, -1 + 0.01f * 50, 0.025f);
}

TEST(FIshAnimation, TheFishIsHarmlessOnlyWhileItTouchesADrop) {
    Pond w(seed_with_late_fish(false));
    w.rt.frame();
    w.touch("Water_Drop");
    EXPECT_EQ(w.fish.tag(), "Player");
    EXPECT_FALSE(w.teeth.active_self());
    EXPECT_TRUE(w.splash.visible);
    w.rt.run_seconds(0.9);
    EXPECT_TRUE(w.splash.visible);
    w.rt.run_seconds(0.15);
    EXPECT_FALSE(w.splash.visible);  // shown for 1 s
    EXPECT_EQ(w.fish.tag(), "Player");
    w.anim.on_collision_exit({ObjectRef(&w.make("Mask", "Up_Mask"))});
    EXPECT_EQ(w.fish.tag(), "Player");
    // This is not the object that touch() made, but it has the same tag, and the tag is what ends
    // the harmless state. Neither the splash timing out nor leaving a mask did.
    w.anim.on_collision_exit({ObjectRef(&w.drop)});
    EXPECT_EQ(w.fish.tag(), "Enmy");
    EXPECT_TRUE(w.teeth.active_self());
}

TEST(FIshAnimation, PassFailFollowsTheChance) {
    Pond w(3);
    int passes = 0;
    for (int i = 0; i < 400; ++i) passes += w.anim.passFail(0.25f);
    // A quarter of 400 is 100, with a standard deviation of about 8.7, so 30 is a wide margin; the
    // fixed seed makes the count repeatable.
    EXPECT_NEAR(passes, 100, 30);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(w.anim.passFail(1.0f));
        EXPECT_FALSE(w.anim.passFail(-0.01f));
    }
}

TEST(BallAnimation, SlidesAndJumpsBackAtTheBounds) {
    struct Case { float start_x; bool forward, backward; int frames; float x; };
    // A step is 0.009 a frame: ten frames give 0.09, and 5.995 + 0.009 = 6.004 is past the bound,
    // so the ball is back at 5.995 within that same frame.
    for (Case c : {Case{0, true, false, 10, 0.09f},            // slides right
                   Case{0, false, true, 10, -0.09f},           // slides left
                   Case{5.995f, true, false, 1, 5.995f},       // reaches 6 on the next frame: back to start
                   Case{6.5f, true, false, 20, 6.5f},          // starts beyond: put back every frame
                   Case{-5.995f, false, true, 1, -5.995f},     // reaches -6: back to start
                   Case{1, true, true, 30, 1}}) {              // both: the steps cancel
        PropsWorld w;
        GameObject& ball = w.make("Ball", "Enmy", {c.start_x, 0.5f, 0});
        auto& b = w.add<Ball_animation>(ball);
        b.forward = c.forward;
        b.backward = c.backward;
        w.rt.run_frames(c.frames);
        EXPECT_NEAR(ball.position().x, c.x, 1e-4f) << c.start_x;
        EXPECT_FLOAT_EQ(ball.position().y, 0.5f);
        EXPECT_EQ(b.StartPosition, (Vec3{c.start_x, 0.5f, 0}));
    }
}

// Crossing the bound returns the ball to where it started, not to the opposite side.
TEST(BallAnimation, AForwardBallComesBackRoundAfterCrossingSix) {
    PropsWorld w;
    GameObject& ball = w.make("Ball", "Enmy", {5.95f, 0, 0});
    w.add<Ball_animation>(ball).forward = true;
    w.rt.run_frames(5);  // 5.959 .. 5.995: still going
    EXPECT_NEAR(ball.position().x, 5.995f, 1e-4f);
    w.rt.frame();  // 6.004: back to the start
    EXPECT_NEAR(ball.position().x, 5.95f, 1e-5f);
}

}  // namespace
}  // namespace wrapline
