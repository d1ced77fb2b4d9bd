/*
 * Drives animators through a real Runtime, then tests the controller parser and key sampling on
 * their own. In the fixture tests a bool set on an Animator starts a clip, run_seconds moves game
 * time on, and the clip's tracks and events act on the object, its child or its components. The
 * parser tests need a runtime just for its type registry, against which component, field and
 * operation names are checked. The sampling tests build a track by hand and need no runtime.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Hub;
using testing::Probe;
using testing::probe_calls;
using testing::test_options;

class AnimatorTest : public ::testing::Test {
protected:
    // Gives the object an Animator with the named controller and wakes it. The cast holds because
    // the type was looked up by the name Animator; the reference belongs to the world.
    Animator& animate(GameObject& o, const char* controller) {
        // As the scene loader does: fields first, then awake.
        auto& a = static_cast<Animator&>(rt.world().add_component(o, *rt.types().find("Animator"), true));
        // Must be set before awake_pending, as waking is when a default clip starts: the pulse
        // tests see theirs running with no bool set.
        a.controller = {controller};
        rt.world().awake_pending();
        return a;
    }
    // True if some line of the log contains the part, so tests need not spell out whole messages.
    bool logged(const std::string& part) {
        for (auto& l : rt.log().lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    Runtime rt{test_options()};
};

// The slide takes x from 0 to 2 in one second, so x is 0.5 at 0.25 s and 1 at 0.5 s.
TEST_F(AnimatorTest, SettingABoolRunsItsClipOverGameTime) {
    GameObject& door = rt.world().create_object("Door");
    GameObject& lid = rt.world().create_object("Lid", &door);
    Probe& probe = door.add_component<Probe>();
    Animator& anim = animate(door, "slide");
    rt.frame();
    EXPECT_EQ(anim.current_clip(), "");
    EXPECT_FALSE(anim.get_bool("Go"));

    anim.set_bool("Go", true);
    EXPECT_TRUE(anim.get_bool("Go"));
    // The clip is current as soon as the bool changes, with no frame run in between.
    EXPECT_EQ(anim.current_clip(), "slide");
    EXPECT_TRUE(anim.playing());
    rt.run_seconds(0.25);
    EXPECT_NEAR(door.local_position().x, 0.5f, 1e-3);
    EXPECT_TRUE(lid.active_self());
    rt.run_seconds(0.25);
    EXPECT_NEAR(door.local_position().x, 1.0f, 1e-3);  // halfway at half time
    EXPECT_FALSE(lid.active_self());                    // the child's key at 0.5 s
    EXPECT_EQ(probe.count, 0);
    anim.set_bool("Go", true);  // no change: no restart
    EXPECT_NEAR(anim.clip_time(), 0.5f, 1e-3);

    // Takes the clip to about 1.1 s, past its end and past the event at 1 s.
    rt.run_seconds(0.6);
    EXPECT_EQ(door.local_position(), (Vec3{2, 0, 0}));  // held at the last key
    EXPECT_FALSE(anim.playing());
    EXPECT_EQ(anim.current_clip(), "slide");
    EXPECT_EQ(probe.count, 5);  // the event at 1 s called Probe.Add(5), once
    // Another second on the held clip must not fire the event again.
    rt.run_seconds(1);
    EXPECT_EQ(probe.count, 5);
}

// The way back passes x = 1 at 0.25 s; by 0.55 s it has ended, the next clip has taken over and
// the door is at the origin.
TEST_F(AnimatorTest, AClipEndsIntoItsNextAndLoops) {
    GameObject& door = rt.world().create_object("Door");
    door.add_component<Probe>();
    Animator& anim = animate(door, "slide");
    anim.set_bool("Back", true);
    rt.run_seconds(0.25);
    EXPECT_NEAR(door.local_position().x, 1.0f, 1e-3);
    rt.run_seconds(0.3);
    EXPECT_EQ(anim.current_clip(), "rest");  // slide_back's next
    EXPECT_TRUE(anim.playing());
    EXPECT_EQ(door.local_position(), (Vec3{}));
    // Drops calls made so far, so the count below covers exactly the three seconds that follow.
    probe_calls().clear();
    rt.run_seconds(3);  // the looping clip's event fires once a second
    EXPECT_EQ(std::count(probe_calls().begin(), probe_calls().end(), "Door.Ping"), 3);
}

// The track names a component's field instead of a transform property. Size goes from 5 to 4 in
// half a second and is held at 3 by 1.5 s.
TEST_F(AnimatorTest, TheCameraZoomSetsAFieldThroughReflection) {
    GameObject& cam = rt.world().create_object("Main Camera");
    Camera& camera = cam.add_component<Camera>();
    Animator& anim = animate(cam, "camera_zoom");
    anim.set_bool("Start_Camera_Anim", true);
    EXPECT_EQ(camera.size, 5.0f);
    rt.run_seconds(0.5);
    EXPECT_NEAR(camera.size, 4.0f, 1e-3);
    rt.run_seconds(1);
    EXPECT_EQ(camera.size, 3.0f);
}

// Idle motion (a decorative animator) moves on in steps of a tenth of a
// second, so a quiet window shows few frames of it, and holds still while
// motion is reduced; a plain animator moves every frame either way.
TEST_F(AnimatorTest, ADecorativeAnimatorStepsAndHoldsWhileMotionIsReduced) {
    GameObject& star = rt.world().create_object("Star");
    Animator& anim = animate(star, "pulse");
    anim.decorative = true;
    GameObject& plain = rt.world().create_object("Plain");
    animate(plain, "pulse");
    rt.frame();
    // Taken after a frame has run, so both stars and plain objects have their first pose and later
    // differences come from time passing.
    const float start = star.local_scale().x;
    rt.run_seconds(Animator::kDecorativeStep / 2);
    EXPECT_EQ(star.local_scale().x, start);   // not a step yet
    EXPECT_NE(plain.local_scale().x, start);  // the plain one moves on
    // One and a half steps have now passed since the start value was read, enough for at least one
    // step to show.
    rt.run_seconds(Animator::kDecorativeStep);
    const float stepped = star.local_scale().x;
    EXPECT_NE(stepped, start);

    rt.set_reduced_motion(true);
    const float plain_before = plain.local_scale().x;
    // Three decorative steps long, so the star would have moved if reduced motion did not hold it.
    // The comparison is exact for that reason.
    rt.run_seconds(0.3);
    EXPECT_EQ(star.local_scale().x, stepped);
    EXPECT_NE(plain.local_scale().x, plain_before);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
    GameObject& star = rt.world().create_object("Star");
    Animator& anim = animate(star, "pulse");  // starts its looping default clip
    EXPECT_EQ(anim.current_clip(), "pulse");
    rt.run_seconds(0.25);
    // A quarter second into the pulse the scale is 1.5, the pose that must survive being disabled.
    EXPECT_NEAR(star.local_scale().x, 1.5f, 1e-3);
    anim.set_enabled(false);
    rt.run_seconds(0.5);
    EXPECT_NEAR(star.local_scale().x, 1.5f, 1e-3);
    // The reflected field reads and writes the same switch as set_enabled, so a clip or scene file
    // can use it too.
    EXPECT_FALSE(std::get<bool>(anim.type().field("enabled")->get(anim)));
    anim.type().field("enabled")->set(anim, true);
    rt.run_seconds(1);  // a whole loop later: the same place in the loop
    EXPECT_NEAR(star.local_scale().x, 1.5f, 1e-3);
}

TEST_F(AnimatorTest, MissingPiecesAreLoggedNotACrash) {
    GameObject& door = rt.world().create_object("Door");  // no Probe for the event, no Lid child
    Animator& anim = animate(door, "slide");
    anim.set_bool("Go", true);
    // Long enough to pass both the lid's key at 0.5 s and the event at 1 s, so each missing piece
    // is met.
    rt.run_seconds(1.1);
    EXPECT_TRUE(logged("clip 'slide' animates 'Lid', which is not there"));
    EXPECT_TRUE(logged("calls Probe.Add, but the object has no Probe"));
    anim.set_bool("Nope", true);
    EXPECT_TRUE(logged("has no parameter 'Nope'"));
    EXPECT_TRUE(anim.get_bool("Nope"));  // kept, so a check can still read it
    anim.play("ghost");
    EXPECT_TRUE(logged("no clip named 'ghost'"));

    // Without a controller file the bools still work.
    Animator& bare = animate(rt.world().create_object("Bare"), "");
    // With an empty controller name there are no clips to start, so the bool is merely stored and
    // nothing plays.
    bare.set_bool("Start_Camera_Anim", true);
    EXPECT_TRUE(bare.get_bool("Start_Camera_Anim"));
    EXPECT_FALSE(bare.playing());
}

// One broken controller: a label for failed checks, the JSON text, and the parts its error message
// must all contain.
struct BadController {
    const char* what;
    const char* text;
    std::vector<const char*> message_has;
};

TEST(AnimatorController, BadFilesGiveOneClearMessage) {
    // Supplies the registry with Probe and Hub in it. Without them the field and operation cases
    // would fail as unknown components instead.
    Runtime rt(test_options());
    const BadController cases[] = {
        {"not json", "{", {"not valid JSON"}},
        {"unknown key", R"({"clipz": []})", {"unknown controller key \"clipz\""}},
        {"bad parameter", R"({"parameters": {"Go": 1}})", {"parameter 'Go'", "true or false"}},
        {"unknown property", R"({"clips": [{"name": "a", "tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]}]})",
         {"clip 'a', track 0", "unknown property 'colour'"}},
        {"unknown component", R"({"clips": [{"name": "a", "tracks": [{"property": "Lens.size", "keys": [{"time": 0, "value": 1}]}]}]})",
         {"clip 'a'", "unknown component type 'Lens'"}},
        {"not a number field", R"({"clips": [{"name": "a", "tracks": [{"property": "Probe.label", "keys": [{"time": 0, "value": 1}]}]}]})",
         {"Probe.label is not a number field"}},
        {"keys out of order", R"({"clips": [{"name": "a", "tracks": [{"property": "position", "keys": [
            {"time": 1, "value": [0, 0]}, {"time": 0.5, "value": [1, 1]}]}]}]})", {"clip 'a', track 0", "time order"}},
        {"wrong key value", R"({"clips": [{"name": "a", "tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]}]})",
         {"key value", "true or false"}},
        {"unknown operation", R"({"clips": [{"name": "a", "events": [{"time": 0, "component": "Probe", "call": "Pong"}]}]})",
         {"clip 'a', event 0", "unknown operation 'Pong' on Probe"}},
        {"missing argument", R"({"clips": [{"name": "a", "events": [{"time": 0, "component": "Probe", "call": "Add"}]}]})",
         {"Probe.Add needs an \"arg\""}},
        {"argument of the wrong type", R"({"clips": [{"name": "a", "events": [{"time": 0, "component": "Hub", "call": "Op", "arg": 3}]}]})",
         {"operation Hub.Op takes a flag (true/false), found 3"}},
        {"reference argument", R"({"clips": [{"name": "a", "events": [{"time": 0, "component": "Hub", "call": "Pick", "arg": "@A"}]}]})",
         {"operation Hub.Pick takes a component reference"}},
        {"argument for an operation without one", R"({"clips": [{"name": "a", "events": [{"time": 0, "component": "Probe", "call": "Ping", "arg": 1}]}]})",
         {"Probe.Ping takes no such argument: 1"}},
        {"unknown trigger", R"({"clips": [{"name": "a", "when": {"Go": true}}]})", {"clip 'a'", "no parameter named 'Go'"}},
        {"unknown next", R"({"clips": [{"name": "a", "next": "b"}]})", {"no clip named 'b'"}},
        {"unknown default", R"({"default": "idle", "clips": []})", {"no clip named 'idle'"}},
        {"duplicate clip", R"({"clips": [{"name": "a"}, {"name": "a"}]})", {"two clips named 'a'"}},
    };
    for (const BadController& c : cases) {
        ControllerParse parsed = parse_animator_controller(c.text, "animations/bad.json", rt.types());
        // A failed parse gives no controller at all, and the error names the path that was passed
        // in, so a reader can find the file.
        EXPECT_FALSE(parsed.controller) << c.what;
        EXPECT_NE(parsed.error.find("animations/bad.json"), std::string::npos) << c.what << ": " << parsed.error;
        for (const char* part : c.message_has)
            EXPECT_NE(parsed.error.find(part), std::string::npos) << c.what << ": " << parsed.error;
    }
}

// The parser picks the operation from the name and the argument together: Op without an argument
// and Op with true resolve to different overloads, and a list of strings fits Names.
TEST(AnimatorController, AnEventsArgumentPicksTheOverload) {
    Runtime rt(test_options());
    ControllerParse parsed = parse_animator_controller(R"({"clips": [{"name": "a", "events": [
        {"time": 0, "component": "Hub", "call": "Op"},
        {"time": 0.1, "component": "Hub", "call": "Op", "arg": true},
        {"time": 0.2, "component": "Hub", "call": "Names", "arg": ["x", "y"]}]}]})",
                                                       "animations/a.json", rt.types());
    ASSERT_TRUE(parsed.controller) << parsed.error;
    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    // The events are called straight on the hub, without a clip or game time, so the recorded
    // calls show just what the parser bound.
    for (const AnimationEvent& e : parsed.controller->clips.at(0).events) e.operation->call(hub, e.arg);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"Op()", "Op(true)", "Names(x,y)"}));
}

// Between keys the value is linear: 1.5 lies halfway from time 1 to 2, giving half of (4, 2), and
// 3 lies halfway from 2 to 4, giving the same point. Times outside the keys take the nearest end.
TEST(AnimatorController, SamplesKeysLinearlyAndHoldsTheEnds) {
    AnimationTrack t;
    t.keys = {{1, {0, 0, 0}}, {2, {4, 2, 0}}, {4, {0, 0, 0}}};
    EXPECT_EQ(t.sample(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(t.sample(1.5f), (Vec3{2, 1, 0}));
    EXPECT_EQ(t.sample(3), (Vec3{2, 1, 0}));
    EXPECT_EQ(t.sample(9), (Vec3{0, 0, 0}));
    // An Active track steps instead of blending: at 2.5 it still has the key of time 2, where a
    // linear track would give (3, 1.5). Before its first key it has no value, so the object's own
    // state can stand.
    t.property = TrackProperty::Active;
    EXPECT_FALSE(t.sample(0.5f));  // unset before the first key
    EXPECT_EQ(t.sample(2.5f), (Vec3{4, 2, 0}));
}

// Two keys at one time jump there: a drift that leaves on the right comes
// back on the left, and the loop's end meets its start.
TEST(AnimatorController, KeysAtOneTimeJumpAndTheLaterHolds) {
    // At 1 the value is halfway from 100 to 900. Just before 2 it is about 899.6, at 2 the later
    // key gives -100, and at 2.5 it is halfway back to 100. No time samples a blend of the two
    // keys at 2.
    AnimationTrack t;
    t.keys = {{0, {100, 0, 0}}, {2, {900, 0, 0}}, {2, {-100, 0, 0}}, {3, {100, 0, 0}}};
    EXPECT_EQ(t.sample(1), (Vec3{500, 0, 0}));
    EXPECT_GT(t.sample(1.999f)->x, 899);
    EXPECT_EQ(t.sample(2), (Vec3{-100, 0, 0}));
    EXPECT_EQ(t.sample(2.5f), (Vec3{0, 0, 0}));
    EXPECT_EQ(t.sample(3), t.sample(0));
}

}  // namespace
}  // namespace wrapline
