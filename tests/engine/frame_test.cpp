// The order of one frame, and class-wide fields across app contexts.
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Probe;
using testing::probe_calls;
using testing::test_options;

// Picks one object's entries out of the log that Probes share, keeping their order. The prefix is
// the object's name with its dot and is cut off, so "A.update" read with "A." becomes "update".
std::vector<std::string> calls_of(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& c : probe_calls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    return out;
}

TEST(FrameOrder, StartComesFirstThenFixedUpdateThenUpdateThenLateUpdate) {
    RuntimeOptions o = test_options();
    o.fps = 50;  // one fixed step of 0.02 s per frame
    Runtime rt(o);
    rt.world().create_object("A").add_component<Probe>();
    rt.frame();
    rt.frame();
    EXPECT_EQ(calls_of("A."), (std::vector<std::string>{"awake", "start", "fixed_update", "update", "late_update",
                                                        "fixed_update", "update", "late_update"}));
}

// A step is 0.02 s, so 60 frames at 60 fps make 1 s and 50 steps, while 3 frames at 30 fps make
// 0.1 s and 5 steps. At 100 fps a frame is shorter than a step, so 10 frames give only 5. Each
// case ends on a whole number of steps, so a last step lost to rounding would show. Update runs
// once a frame whatever the rate.
TEST(FrameOrder, FixedStepsFollowTheAccumulator) {
    struct Case { double fps; int frames; int fixed; };
    for (Case c : {Case{60, 60, 50}, Case{50, 10, 10}, Case{30, 3, 5}, Case{100, 10, 5}}) {
        RuntimeOptions o = test_options();
        o.fps = c.fps;
        Runtime rt(o);
        rt.world().create_object("A").add_component<Probe>();
        rt.run_frames(c.frames);
        auto calls = calls_of("A.");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixed_update"), c.fixed) << c.fps;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), c.frames) << c.fps;
    }
}

class Spawner : public Component {
public:
    static constexpr const char* kTypeName = "Spawner";
    void update() override {
        // The flag keeps this to one spawn; without it each frame would log another awake under
        // the same name and upset the exact list below.
        if (!done) object().world().create_object("Spawned").add_component<Probe>();
        done = true;
    }
    bool done = false;
};

TEST(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    RuntimeOptions o = test_options();
    auto base = o.register_types;
    // Wraps the registration that came with the options instead of replacing it, so the types it
    // adds stay known beside Spawner.
    o.register_types = [base](TypeRegistry& t) {
        base(t);
        t.add<Spawner>();
    };
    Runtime rt(o);
    rt.world().create_object("S").add_component<Spawner>();
    rt.frame();
    // Awake runs while the component is being added, inside the spawner's update; start and the
    // updates wait for the next frame.
    EXPECT_EQ(calls_of("Spawned."), (std::vector<std::string>{"awake"}));
    rt.frame();
    auto calls = calls_of("Spawned.");
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], "start");
}

TEST(FrameOrder, DestroyedDuringUpdateGoesAtTheEndOfTheFrame) {
    Runtime rt(test_options());
    GameObject& a = rt.world().create_object("A");
    Probe& p = a.add_component<Probe>();
    rt.frame();
    // Drops the first frame's calls, so the counts below cover only the frame in which the object
    // is destroyed.
    probe_calls().clear();
    // The timer runs after the updates; the object gets no hook after it but its destroyed one.
    p.invoke("DestroySelf", 0);
    rt.frame();
    auto calls = calls_of("A.");
    EXPECT_EQ(calls.back(), "on_destroy");
    // Update had already run when the timer fired, so it counts once, but late_update comes after
    // the timer and is left out.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late_update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 1);
    rt.frame();
    // One more frame adds nothing to the log, so the object is really out of the loop.
    EXPECT_EQ(calls_of("A.").size(), calls.size());
}

TEST(ClassWideFields, ResetWhenANewAppContextStarts) {
    {
        // The inner scope ends this runtime before the next one starts. Both fields are changed
        // from their starting values first, and the reference points into a world that is about to
        // go.
        Runtime rt(test_options());
        Probe::class_counter = 99;
        Probe::class_ref = ObjectRef(&rt.world().create_object("X"));
    }
    Runtime rt(test_options());
    EXPECT_EQ(Probe::class_counter, 7);
    EXPECT_FALSE(Probe::class_ref);
    const StaticFieldInfo* f = rt.types().find("Probe")->static_field("class_counter");
    ASSERT_NE(f, nullptr);
    // Reads the same field through its reflected getter; std::get throws if the value is held as
    // anything but an int.
    EXPECT_EQ(std::get<int>(f->get()), 7);
}

TEST(Reflection, FieldsAreListedInDeclaredOrderWithAccess) {
    Runtime rt(test_options());
    const TypeInfo* t = rt.types().find("Probe");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> names;
    for (auto& f : t->fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"count", "speed", "flag", "label", "offset", "other", "others",
                                                "sprite", "secret"}));
    // A field closed to scenes is still listed among the fields; only its flag tells it apart.
    EXPECT_FALSE(t->field("secret")->scene_settable);
    EXPECT_EQ(t->field("sprite")->kind, FieldKind::Sprite);
    EXPECT_NE(t->operation("Add"), nullptr);
    EXPECT_EQ(t->operation("Add")->arg, FieldKind::Int);
    EXPECT_TRUE(t->hooks & kHookUpdate);
}

// Both generators start from one seed and must be drawn from in step: every draw from a is matched
// by the same draw from b. The int range leaves out its upper bound, while the float range may
// reach it.
TEST(Random, RangesStayInBoundsAndRepeatWithTheSeed) {
    Random a(5), b(5);
    for (int i = 0; i < 1000; ++i) {
        int n = a.range(3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
        EXPECT_EQ(n, b.range(3));
        float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
    }
    // No int lies in an empty range, so 0 is the agreed answer.
    EXPECT_EQ(a.range(0), 0);
}

}  // namespace
}  // namespace wrapline
