/*
 * Tests three kinds of line handling, each in a small world built on PropsWorld. The first gives
 * new rope pieces a tag, a body and a capsule. The second bends a line at pink balls and records
 * clones and balls in static lists, from which a separate remover takes the clones off again. The
 * third grows a line at corners and opens a win or lose panel after a delay. Tests either call the
 * contact handlers directly or move objects and let physics report the contact, and they run
 * frames in between because the moving end is rewritten per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/particle_effect.h"
#include "engine/rope/rope.h"
#include "game/levels/add_box_colli.h"
#include "game/levels/add_child_coll_to_rope.h"
#include "game/levels/line_renderer.h"
#include "game/levels/remove_segments.h"
#include "props_world.h"

namespace wrapline {
namespace {

using testing::PropsWorld;

// --- New rope pieces -------------------------------------------------------

struct RopeObject : PropsWorld {
    // Members initialise in declaration order after the base class, so the runtime exists before
    // the rope, and the rope before the component added to it.
    GameObject& rope = make("Rope");
    Add_Child_Coll_To_Rope& equip = add<Add_Child_Coll_To_Rope>(rope);
    GameObject& piece(const char* name) { return world().create_object(name, &rope); }
};

TEST(AddChildCollToRope, OnlyTheLastOfSeveralNewPiecesIsEquipped) {
    RopeObject w;
    w.rt.frame();  // one child: none yet
    GameObject& first = w.piece("First");
    GameObject& second = w.piece("Second");
    // Both pieces arrive within one frame, so the count rises by two at once. Only the last child
    // is equipped, and j takes the full count of 2.
    w.rt.frame();
    EXPECT_EQ(second.tag(), "Line");
    ASSERT_NE(second.get_component<RigidBody>(), nullptr);
    CapsuleCollider* capsule = second.get_component<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius, 0.12f);
    EXPECT_FLOAT_EQ(capsule->height, 2.0f);
    EXPECT_EQ(capsule->direction, 0);
    EXPECT_EQ(w.equip.Capcolli.get(), capsule);
    EXPECT_EQ(w.equip.piece.get(), &second);
    EXPECT_EQ(w.equip.j, 2);
    EXPECT_EQ(first.tag(), "Untagged");
    EXPECT_EQ(first.get_component<CapsuleCollider>(), nullptr);
}

TEST(AddChildCollToRope, APieceWithACapsuleKeepsItAndGetsNoSecond) {
    RopeObject w;
    GameObject& p = w.piece("Piece");
    // The capsule must be there before the frame runs, since that frame is when the component
    // inspects the new piece.
    auto& own = w.add<CapsuleCollider>(p);
    own.radius = 0.3f;
    w.rt.frame();
    // An existing capsule only stops a second one from being added; the piece still gets its body
    // and tag.
    EXPECT_EQ(p.get_components<CapsuleCollider>().size(), 1u);
    EXPECT_FLOAT_EQ(own.radius, 0.3f);
    EXPECT_FALSE(w.equip.Capcolli);  // only a capsule it added is kept there
    EXPECT_NE(p.get_component<RigidBody>(), nullptr);
    EXPECT_EQ(p.tag(), "Line");
}

TEST(AddChildCollToRope, AfterTheCountFallsOnlyAPieceBeyondTheHighestIsEquipped) {
    RopeObject w;
    w.piece("A");
    w.piece("B");
    GameObject& c = w.piece("C");
    w.rt.frame();
    EXPECT_EQ(w.equip.j, 3);
    w.world().destroy(c);
    w.rt.frame();  // two children now; j keeps 3
    EXPECT_EQ(w.equip.j, 3);
    GameObject& again = w.piece("Again");  // three children: not beyond 3
    w.rt.frame();
    EXPECT_EQ(again.tag(), "Untagged");
    // This makes four children, one more than j, so the last child is equipped. Again is passed
    // over, because it arrived while the count was only back at 3.
    GameObject& fourth = w.piece("Fourth");
    w.rt.frame();
    EXPECT_EQ(fourth.tag(), "Line");
    EXPECT_EQ(w.equip.j, 4);
}

TEST(AddChildCollToRope, EquipsTheRealRopesPiecesAsItWraps) {
    PropsWorld w;
    w.open_rope_level();
    GameObject& rope = w.obj("Rope");
    w.add<Add_Child_Coll_To_Rope>(rope);
    // Wakes the component just added, before the hand starts to move and the rope can gain pieces.
    w.world().awake_pending();
    w.solid("Post", "Objects", {0, -1, 0}, 0.4f, false);
    GameObject& hand = w.obj("Hand");
    // Swing the hand round the post: the rope wraps and gains a piece.
    for (Vec3 p : {Vec3{-1.5f, -2.5f, 0}, Vec3{-1.5f, 0.5f, 0}, Vec3{0.5f, 0.5f, 0}}) {
        hand.set_position(p);
        // Several frames at each stop give the physics and the rope time to respond before the
        // hand jumps on.
        w.rt.run_frames(3);
    }
    ASSERT_GE(rope.child_count(), 2);
    GameObject* newest = rope.child(rope.child_count() - 1);
    EXPECT_EQ(newest->tag(), "Line");
    EXPECT_NE(newest->get_component<CapsuleCollider>(), nullptr);
    // The newest piece may have been equipped in the frame that just ended, so one more frame runs
    // before physics is asked for its body.
    w.rt.run_frames(1);
    EXPECT_FALSE(w.rt.subsystem<PhysicsSystem>()->solid_body(*newest).is_null());
}

// --- Pink-ball line ----------------------------------------------------------

struct PinkLine : PropsWorld {
    GameObject& start = make("Start", "Untagged", {0, -4, 0});
    GameObject& pen = make("Pen", "Hand", {0, -3, 0});
    GameObject& yellow = make("Yellow", "Untagged", {0, -4, 0});
    GameObject& segment = make("Segment");
    GameObject& line_object = make("Line", "Line");
    LineRenderer& line = add<LineRenderer>(line_object);
    Add_box_Colli& colli = add<Add_box_Colli>(line_object);
    Remove_Segments& remover = add<Remove_Segments>(make("Eraser"));

    PinkLine() {
        world().park(segment);
        // The two points match the start and the pen. They must be set before the frame below,
        // because start-up builds a capsule over the last stretch.
        line.set_positions({{0, -4, 0}, {0, -3, 0}});
        colli.Start_Object = ObjectRef(&start);
        colli.Moveble_object = ObjectRef(&pen);
        colli.yellow = ObjectRef(&yellow);
        colli.REd_Spwan_Line = ObjectRef(&segment);
        // The capsule's radius is half of this width: 0.2 gives the 0.1 checked below.
        colli.LineWidth = 0.2f;
        rt.frame();
    }
    GameObject& ball(const char* name, Vec3 at) { return make(name, "Pink_ball", at); }
    // Calls the trigger handler directly with an empty component id, so a test can bend the line
    // without colliders or a physics step.
    void enter(GameObject& ball) { colli.on_trigger_enter({ComponentId{}, ObjectRef(&ball)}); }
    // Takes the object that leaves the eraser; its tag decides whether a corner is removed.
    void leave(GameObject& by) { remover.on_trigger_exit({ComponentId{}, ObjectRef(&by)}); }
};

TEST(AddBoxColli, StartTakesTheLineAndAddsTheLastStretchsCapsule) {
    PinkLine w;
    // The line is held in a static member, so it is read through the class and shared by all
    // instances.
    EXPECT_EQ(Add_box_Colli::line.get(), &w.line);
    CapsuleCollider* c = w.colli.capsule.get();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->radius, 0.1f);
    EXPECT_EQ(c->direction, 2);
    // The capsule spans the stretch: centred on it, z along it, its length.
    w.pen.set_position({3, -4, 0});
    w.rt.frame();
    // From (0, -4) to (3, -4) the midpoint is (1.5, -4) and the length is 3.
    EXPECT_LT(distance(w.line_object.position(), Vec3{1.5f, -4, 0}), 1e-4f);
    EXPECT_FLOAT_EQ(c->height, 3.0f);
    Vec3 z = w.line_object.rotation().rotate({0, 0, 1});
    EXPECT_LT(distance(z, Vec3{-1, 0, 0}), 1e-4f);  // pointing back at P[n-2]
}

TEST(AddBoxColli, APinkBallGivesACornerAndACloneOverTheFinishedStretch) {
    PinkLine w;
    GameObject& a = w.ball("A", {-1, -1, 0});
    w.enter(a);
    // The ball's position becomes the new corner between the start and a fresh last point, so two
    // points become three.
    EXPECT_EQ(w.line.point_count(), 3);
    EXPECT_EQ(w.line.get_position(1), (Vec3{-1, -1, 0}));
    ASSERT_EQ(Add_box_Colli::List_of_Red_Line.size(), 1u);
    GameObject* clone = Add_box_Colli::List_of_Red_Line[0].get();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Add_box_Colli::New_Line_Collider.get(), clone);
    EXPECT_EQ(clone->position(), (Vec3{-1, -1, 0}));
    // The clone is stretched along x to the length of the finished part: from (-1, -1) to (0, -4)
    // that is the root of 10, about 3.16.
    EXPECT_NEAR(clone->local_scale().x, distance(Vec3{-1, -1, 0}, Vec3{0, -4, 0}), 1e-4f);
    EXPECT_EQ(Add_box_Colli::Curent_Pink.get(), &a);
    w.rt.frame();  // the moving end is written into the new last point
    EXPECT_EQ(w.line.get_position(2), w.pen.position());
    // The same ball again: a second corner at the same place and a second clone.
    w.enter(a);
    // Duplicates are not filtered: the points are now the start, the ball twice and the moving
    // end.
    EXPECT_EQ(w.line.point_count(), 4);
    EXPECT_EQ(w.line.get_position(2), (Vec3{-1, -1, 0}));
    EXPECT_EQ(Add_box_Colli::List_of_Red_Line.size(), 2u);
    EXPECT_EQ(Add_box_Colli::List_of_Pink_ball.size(), 2u);
}

TEST(AddBoxColli, TheClonesAngleIsSignedByWhereYellowLies) {
    struct Case { Vec3 yellow; float angle; };
    // Ball at (1, 1): yellow above, level (zero counts as positive), below, left.
    for (Case c : {Case{{2, 2, 0}, 45}, Case{{3, 1, 0}, 0}, Case{{-1, 1, 0}, 180}, Case{{2, 0, 0}, -45},
                   Case{{1, -3, 0}, -90}}) {
        PinkLine w;
        w.yellow.set_position(c.yellow);
        w.enter(w.ball("B", {1, 1, 0}));
        // The angle lies between the x axis and the direction from ball to yellow, negated when
        // yellow is lower. Yellow at (2, 0) is (1, -1) from the ball, which gives -45.
        EXPECT_NEAR(Add_box_Colli::angle, c.angle, 1e-3f) << c.yellow.x << "," << c.yellow.y;
        GameObject* clone = Add_box_Colli::New_Line_Collider.get();
        ASSERT_NE(clone, nullptr);
        // The clone's own x axis must point along the same angle, so its components are the cosine
        // and sine.
        Vec3 x = clone->rotation().rotate({1, 0, 0});
        EXPECT_NEAR(x.x, std::cos(c.angle * kDeg2Rad), 1e-4f);
        EXPECT_NEAR(x.y, std::sin(c.angle * kDeg2Rad), 1e-4f);
    }
}

TEST(AddBoxColli, AngleAtTheCurrentBallIsWrittenOnceTwoBallsAreListed) {
    PinkLine w;
    w.yellow.set_position({2, 0, 0});
    w.enter(w.ball("A", {0, 1, 0}));
    // The second angle is worked out in the per-frame update, not in the trigger handler, so a
    // frame must run before each check.
    w.rt.frame();
    EXPECT_FLOAT_EQ(Add_box_Colli::angle2, 0);  // one ball: no angle yet
    w.enter(w.ball("B", {0, 0, 0}));
    w.rt.frame();
    EXPECT_NEAR(Add_box_Colli::angle2, 90, 1e-3f);  // towards A (up) and towards yellow (right)
    EXPECT_GE(w.log_count("90"), 1);
}

TEST(AddBoxColli, AContactWithABallOnlyMakesItCurrent) {
    PinkLine w;
    GameObject& a = w.ball("A", {0, 1, 0});
    // Unlike a trigger, a collision adds no corner, no clone and no list entry; it only sets the
    // current ball and logs.
    w.colli.on_collision_enter({ObjectRef(&a)});
    EXPECT_EQ(Add_box_Colli::Curent_Pink.get(), &a);
    EXPECT_EQ(w.line.point_count(), 2);
    EXPECT_TRUE(Add_box_Colli::List_of_Pink_ball.empty());
    EXPECT_EQ(w.log_count("ON_COLLISION ENTER CALLED "), 1);
}

TEST(AddBoxColli, ALevelStartedAgainDropsTheEntriesOfItsEarlierLoad) {
    PinkLine w;
    GameObject& a = w.ball("A", {0, 1, 0});
    w.enter(a);
    ASSERT_EQ(Add_box_Colli::List_of_Red_Line.size(), 1u);
    w.world().destroy(*Add_box_Colli::List_of_Red_Line[0]);
    w.world().destroy(a);
    // Destruction is only pending until a frame runs, so this finishes it before the second
    // component starts. The static lists outlive the objects they refer to.
    w.rt.frame();
    GameObject& again = w.make("Line Again", "Line");
    again.add_component<LineRenderer>().set_positions({{0, 0, 0}, {1, 0, 0}});
    Add_box_Colli& second = again.add_component<Add_box_Colli>();
    w.rt.frame();
    // Starting the second component must empty both lists and point the static line at its own
    // renderer; otherwise later removals would work on entries from the earlier load.
    EXPECT_TRUE(Add_box_Colli::List_of_Red_Line.empty());
    EXPECT_TRUE(Add_box_Colli::List_of_Pink_ball.empty());
    EXPECT_EQ(Add_box_Colli::line.get(), again.get_component<LineRenderer>());
    (void)second;
}

TEST(RemoveSegments, TakesTheLatestCornerAndItsCloneButNeverGoesBelowTwoPoints) {
    PinkLine w;
    GameObject& a = w.ball("A", {-1, -1, 0});
    GameObject& b = w.ball("B", {1, 1, 0});
    w.enter(a);
    w.enter(b);
    w.rt.frame();
    // The points are the start, A, B and the moving end.
    ASSERT_EQ(w.line.point_count(), 4);
    GameObject* latest = Add_box_Colli::List_of_Red_Line.back().get();
    GameObject& stranger = w.make("Stranger", "Hand");
    w.leave(stranger);  // not a "Line" collider
    EXPECT_EQ(w.line.point_count(), 4);
    // Removal drops a point and the newest clone together, so the remaining clone still belongs to
    // corner A.
    w.leave(w.line_object);
    EXPECT_EQ(w.line.point_count(), 3);
    EXPECT_TRUE(latest->is_destroy_pending());
    EXPECT_EQ(Add_box_Colli::List_of_Red_Line.size(), 1u);
    // After the removal the last point has to be set to the pen again, which happens in the next
    // frame.
    w.rt.frame();
    EXPECT_EQ(w.line.get_position(1), (Vec3{-1, -1, 0}));  // corner A stays
    EXPECT_EQ(w.line.get_position(2), w.pen.position());
    w.leave(w.line_object);
    w.leave(w.line_object);
    w.leave(w.line_object);
    // Of the last three calls only the first finds more than two points. The other two change
    // nothing and log nothing, so the log holds two removals in total.
    EXPECT_EQ(w.line.point_count(), 2);
    EXPECT_TRUE(Add_box_Colli::List_of_Red_Line.empty());
    EXPECT_EQ(Add_box_Colli::List_of_Pink_ball.size(), 2u);  // balls are not taken off
    EXPECT_EQ(w.log_count("Remove Segments"), 2);
}

TEST(RemoveSegments, ATriggerLeftByTheLineThroughPhysicsTakesTheCornerOff) {
    PinkLine w;
    // The body lets the line take part in contacts, while the freeze keeps physics from moving an
    // object that the component places itself.
    w.add<RigidBody>(w.line_object).set_constraints(kFreezeAll);
    GameObject& eraser = w.remover.object();
    eraser.set_position({2, -2, 0});
    w.add<SphereCollider>(eraser).trigger = true;
    w.enter(w.ball("A", {0, -1, 0}));
    w.pen.set_position({2, -2, 0});  // the last stretch reaches into the eraser
    w.rt.run_frames(3);
    // Entering the eraser must not remove anything; the corner goes only on exit.
    EXPECT_EQ(w.line.point_count(), 3);
    // The last stretch now runs from the ball at (0, -1) to (-2, 0), on the far side from the
    // eraser at (2, -2).
    w.pen.set_position({-2, 0, 0});  // and swings out of it
    w.rt.run_frames(3);
    EXPECT_EQ(w.line.point_count(), 2);
}

// --- Line level ------------------------------------------------------------------

struct LineLevel : PropsWorld {
    GameObject& start = make("Start", "Untagged", {0, -4, 0});
    GameObject& pen = make("Pen", "Untagged", {0, -3, 0});
    GameObject& lose = make("Lose");
    GameObject& win = make("Win");
    GameObject& flash = make("Flash");
    LineRenderer& line = add<LineRenderer>(pen);
    Line_Renderer& level = add<Line_Renderer>(pen);

    LineLevel() {
        // The order of the nodes is the order of the line's points: the start first, the pen last.
        level.node = {ObjectRef(&start), ObjectRef(&pen)};
        level.start_object = ObjectRef(&start);
        level.Moveble_Object = ObjectRef(&pen);
        level.Game_Over_Panal = ObjectRef(&lose);
        level.Game_Complete_Panal = ObjectRef(&win);
        level.SparkParticles = Ref<ParticleEffect>(&add<ParticleEffect>(flash));
        // Both panels start hidden, so an active panel later shows that its delayed call has run.
        lose.set_active(false);
        win.set_active(false);
        rt.frame();
    }
    void touch(GameObject& o) { level.on_collision_enter_2d({ObjectRef(&o)}); }
};

TEST(LineRenderer, StartsWithOnePointPerNodeAndFollowsBothEnds) {
    LineLevel w;
    EXPECT_EQ(Line_Renderer::instance.get(), &w.level);
    ASSERT_EQ(w.line.point_count(), 2);
    w.pen.set_position({1, 2, 0});
    w.rt.frame();
    // The first point follows the start object and the last follows the pen, so moving the pen
    // changes only the second entry here.
    EXPECT_EQ(w.level.GetPositions(), (std::vector<Vec3>{{0, -4, 0}, {1, 2, 0}}));
    w.line.set_start_width(0.3f);
    EXPECT_FLOAT_EQ(w.level.GetWidhth(), 0.3f);
}

TEST(LineRenderer, CornersOnlyGrowTheLine) {
    LineLevel w;
    GameObject& a = w.make("A", "Corner 1", {-1, 0, 0});
    GameObject& b = w.make("B", "Corner 1", {1, 1, 0});
    w.touch(a);
    w.rt.frame();
    w.touch(b);
    w.rt.frame();
    w.touch(a);  // the same corner again bends the line again
    w.rt.frame();
    // Three contacts add three corners between the two ends: the start, A, B, A and the pen.
    // Nothing is removed when the line returns to a corner it already has.
    ASSERT_EQ(w.line.point_count(), 5);
    EXPECT_EQ(w.line.get_position(1), a.position());
    EXPECT_EQ(w.line.get_position(2), b.position());
    EXPECT_EQ(w.line.get_position(3), a.position());
    EXPECT_EQ(w.line.get_position(4), w.pen.position());
    EXPECT_EQ(w.level.lengthofline.size(), 3u);
}

TEST(LineRenderer, EnemyAndTargetContactsEachScheduleTheirPanel) {
    struct Case { std::vector<const char*> tags; bool lose; bool win; int sparks; };
    for (const Case& c : {Case{{"Enmy"}, true, false, 1}, Case{{"Target"}, false, true, 0},
                          Case{{"Enmy", "Target"}, true, true, 1}, Case{{"Objects", "Player"}, false, false, 0}}) {
        LineLevel w;
        for (const char* tag : c.tags) w.touch(w.make(tag, tag));
        w.rt.run_seconds(2.45);
        // The panels open between 2.45 s and 2.55 s after the contact, so both must still be
        // closed here.
        EXPECT_FALSE(w.lose.active_self());
        EXPECT_FALSE(w.win.active_self());
        w.rt.run_seconds(0.1);
        // The two outcomes do not cancel each other: touching both an enemy and a target opens
        // both panels, with sparks only for the enemy.
        EXPECT_EQ(w.lose.active_self(), c.lose) << c.tags[0];
        EXPECT_EQ(w.win.active_self(), c.win) << c.tags[0];
        EXPECT_EQ(w.flash.get_component<ParticleEffect>()->play_count(), c.sparks);
        EXPECT_EQ(w.line.point_count(), 2);
    }
}

TEST(LineRenderer, TwoTargetContactsScheduleTheWinTwice) {
    LineLevel w;
    GameObject& goal = w.make("Goal", "Target");
    w.touch(goal);
    w.rt.run_seconds(1);
    w.touch(goal);
    EXPECT_TRUE(w.rt.timers().pending(w.level.id(), "Active_Game_WIN"));
    // The contacts come at 0 s and 1 s, so their calls fall due at about 2.5 s and 3.5 s. This
    // stops at 2.6 s, between them.
    w.rt.run_seconds(1.6);  // the first call opened the panel
    EXPECT_TRUE(w.win.active_self());
    w.win.set_active(false);
    // Time is now about 3.6 s, past the second call.
    w.rt.run_seconds(1);  // the second one opens it again
    EXPECT_TRUE(w.win.active_self());
}

TEST(LineRenderer, APenThroughPhysicsBendsAtACornerAndWins) {
    LineLevel w;
    w.add<RigidBody2D>(w.pen).kinematic = true;
    w.add<CircleCollider2D>(w.pen).radius = 0.3f;
    GameObject& corner = w.make("Corner", "Corner 1", {-1, 0, 0});
    w.add<CircleCollider2D>(corner).radius = 0.25f;
    GameObject& goal = w.make("Goal", "Target", {0, 3, 0});
    w.add<CircleCollider2D>(goal).radius = 0.4f;
    w.rt.run_frames(2);
    // Setting the position jumps the pen straight there, so it meets nothing on the way and
    // overlaps only the corner.
    w.pen.set_position({-1, 0, 0});
    w.rt.run_frames(2);
    EXPECT_EQ(w.line.point_count(), 3);
    w.pen.set_position({0, 3, 0});
    w.rt.run_frames(2);
    // Runs past the delay of about 2.5 s, so the scheduled win panel has opened.
    w.rt.run_seconds(2.6);
    EXPECT_TRUE(w.win.active_self());
    EXPECT_FALSE(w.lose.active_self());
}

}  // namespace
}  // namespace wrapline
