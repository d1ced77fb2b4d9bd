/*
 * Schedules calls by operation name on components and checks in which frame, in what order and how
 * often they run. Probe calls land in the log that probe_calls() returns, and the tests read their
 * results from it after running frames. The fixture tests cover order, cancelling, unknown names
 * and destroyed components. The on-time tests build a new runtime for each frame rate and compare
 * the firing frame with a table, since a due time lies exactly on a frame boundary there and
 * rounding could move it by one.
 */
#include "engine/core/timers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Hub;
using testing::Probe;
using testing::probe_calls;
using testing::test_options;

class TimersTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    Probe& a = rt.world().create_object("A").add_component<Probe>();
    Probe& b = rt.world().create_object("B").add_component<Probe>();

    // The log also holds other hooks such as awake, so the tests compare just the entries with
    // ".Ping", in the order they ran.
    std::vector<std::string> pings() const {
        std::vector<std::string> out;
        for (auto& c : probe_calls())
            if (c.find(".Ping") != std::string::npos) out.push_back(c);
        return out;
    }
};

TEST_F(TimersTest, CallsRunByDueTimeThenSchedulingOrder) {
    b.invoke("Ping", 0.5f);
    a.invoke("Ping", 0.2f);
    a.invoke("Ping", 0.5f);
    // Reaches 0.3 s, past the 0.2 s call. The two calls due at 0.5 s fall in one frame of the next
    // run, where B comes first because it was scheduled first.
    rt.run_seconds(0.3);
    EXPECT_EQ(pings(), (std::vector<std::string>{"A.Ping"}));
    rt.run_seconds(0.3);
    EXPECT_EQ(pings(), (std::vector<std::string>{"A.Ping", "B.Ping", "A.Ping"}));
}

TEST_F(TimersTest, EachSchedulingAddsOneCall) {
    a.invoke("Ping", 0.1f);
    a.invoke("Ping", 0.1f);
    a.invoke("Ping", 0.1f);
    // Three calls of one name stay pending side by side; a later one does not replace an earlier
    // one.
    EXPECT_TRUE(a.is_invoking("Ping"));
    rt.run_seconds(0.2);
    EXPECT_EQ(pings().size(), 3u);
    EXPECT_FALSE(a.is_invoking("Ping"));
}

TEST_F(TimersTest, CancelDropsEveryPendingCallOfThatNameOnly) {
    a.invoke("Ping", 0.1f);
    a.invoke("Ping", 0.2f);
    b.invoke("Ping", 0.1f);
    a.cancel_invoke("Ping");
    EXPECT_FALSE(a.is_invoking("Ping"));
    EXPECT_TRUE(b.is_invoking("Ping"));
    rt.run_seconds(0.5);
    EXPECT_EQ(pings(), (std::vector<std::string>{"B.Ping"}));
}

TEST_F(TimersTest, UnknownNameIsLoggedNeverCalled) {
    a.invoke("NoSuchOperation", 0.1f);
    // The name is looked up on scheduling: the error is in the log before a frame has run, and
    // nothing is left pending.
    EXPECT_FALSE(a.is_invoking("NoSuchOperation"));
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_EQ(rt.log().lines().back().level, LogLevel::Error);
    EXPECT_NE(rt.log().lines().back().text.find("Probe.NoSuchOperation"), std::string::npos);
    rt.run_seconds(0.2);
}

TEST_F(TimersTest, CallsOfADestroyedComponentAreDropped) {
    a.invoke("Ping", 0.1f);
    // Destroyed while the call is still pending, so the timer comes due with no live component to
    // call.
    rt.world().destroy(a.object());
    rt.run_seconds(0.3);
    EXPECT_TRUE(pings().empty());
}

class Chain : public Component {
public:
    static constexpr const char* kTypeName = "Chain";
    int runs = 0;
    // Schedules itself again from inside its own call. If a zero delay could run in the same
    // frame, that frame would never end.
    void Again() {
        ++runs;
        invoke("Again", 0);
    }
    static void reflect(TypeBuilder<Chain>& t) { t.op("Again", &Chain::Again); }
    using Component::invoke;
};

TEST_F(TimersTest, ZeroDelayScheduledFromACallWaitsForTheNextFrame) {
    // A registry of its own: the fixture's context is the one in use.
    TypeRegistry types;
    TypeInfo& info = types.add<Chain>();
    GameObject& o = rt.world().create_object("C");
    // The cast holds because info describes Chain, so the component made from it is one.
    Chain& c = static_cast<Chain&>(rt.world().add_component(o, info));
    c.invoke("Again", 0);
    rt.frame();
    EXPECT_EQ(c.runs, 1);
    rt.frame();
    EXPECT_EQ(c.runs, 2);
}

// A timer is due in the first frame whose game time reaches its due time:
// (delay, fps, the frame it fires in when scheduled before the first frame).
struct OnTime {
    double delay;
    double fps;
    int64_t frame;
};
const OnTime kOnTime[] = {{0.2, 60, 12}, {0.4, 60, 24}, {0.2, 50, 10}, {0.1, 60, 6}, {1, 60, 60}};

// A runtime at the case's frame rate with one probe on object "A".
struct OnTimeRun {
    // The options come from a static function because rt is built from them before the rest of the
    // object exists. rt must also stay declared above probe, whose initializer uses it.
    explicit OnTimeRun(const OnTime& c) : rt(options_at(c.fps)) {}
    static RuntimeOptions options_at(double fps) {
        RuntimeOptions o = test_options();
        o.fps = fps;
        return o;
    }
    Runtime rt;
    Probe& probe = rt.world().create_object("A").add_component<Probe>();
};

// Frames until the probe pings; the frame it pinged in, or -1.
int64_t frame_of_ping(Runtime& rt, int64_t limit = 400) {
    // The limit is an absolute frame number, not a count of frames to run, so a caller that starts
    // late must add its starting frame.
    while (rt.time().frame < limit) {
        // Looks just at entries added by the coming frame, so an earlier ping in the log is not
        // taken for a new one.
        const size_t before = probe_calls().size();
        rt.frame();
        for (size_t i = before; i < probe_calls().size(); ++i)
            if (probe_calls()[i] == "A.Ping") return rt.time().frame;
    }
    return -1;
}

TEST(TimersOnTime, FireInTheFirstFrameThatReachesTheirDueTime) {
    for (const OnTime& c : kOnTime) {
        OnTimeRun run(c);
        Runtime& rt = run.rt;
        Probe& p = run.probe;
        p.invoke("Ping", c.delay);
        EXPECT_EQ(frame_of_ping(rt), c.frame) << c.delay << " s at " << c.fps << " fps";
    }
}

TEST(TimersOnTime, AFloatDelayFiresInTheSameFrame) {
    // 0.2f is 0.2000000030 as a double: well inside the margin.
    for (const OnTime& c : kOnTime) {
        OnTimeRun run(c);
        Runtime& rt = run.rt;
        Probe& p = run.probe;
        // As a float, 0.2 lies about 3e-9 s above 12 frames at 60 fps. Compared without a margin,
        // it would slip to frame 13.
        p.invoke("Ping", float(c.delay));
        EXPECT_EQ(frame_of_ping(rt), c.frame) << c.delay << "f s at " << c.fps << " fps";
    }
}

TEST(TimersOnTime, ScheduledLateInARunTheyStillFireOnTime) {
    // A game time summed from many frame steps carries their rounding.
    for (const OnTime& c : kOnTime) {
        for (int64_t after : {1, 2, 7, 37, 300, 1001}) {
            OnTimeRun run(c);
            Runtime& rt = run.rt;
            Probe& p = run.probe;
            rt.run_frames(int(after));
            p.invoke("Ping", c.delay);
            // With after = 1001 and 0.2 s at 60 fps the ping belongs in frame 1013, and the search
            // may go on to frame 1401.
            EXPECT_EQ(frame_of_ping(rt, after + 400), after + c.frame)
                << c.delay << " s at " << c.fps << " fps after " << after << " frames";
        }
    }
}

TEST(TimersOnTime, RunningTheDelayEndsInTheFrameTheTimerFires) {
    for (const OnTime& c : kOnTime) {
        OnTimeRun run(c);
        Runtime& rt = run.rt;
        Probe& p = run.probe;
        rt.run_frames(2);
        p.invoke("Ping", c.delay);
        // run_seconds and the timer must agree on when a time is reached: from frame 2, 0.2 s at
        // 60 fps ends both in frame 14.
        rt.run_seconds(c.delay);
        EXPECT_EQ(rt.time().frame, 2 + c.frame) << c.delay << " s at " << c.fps << " fps";
        EXPECT_EQ(std::count(probe_calls().begin(), probe_calls().end(), "A.Ping"), 1)
            << c.delay << " s at " << c.fps << " fps";
    }
}

TEST(TimersOnTime, NotOneFrameEarly) {
    // The margin is far below a frame: the frame before the due one has not reached it.
    for (const OnTime& c : kOnTime) {
        OnTimeRun run(c);
        Runtime& rt = run.rt;
        Probe& p = run.probe;
        p.invoke("Ping", c.delay);
        // For 0.2 s at 60 fps this runs 11 frames, and the call must still be pending.
        rt.run_frames(int(c.frame - 1));
        EXPECT_TRUE(p.is_invoking("Ping")) << c.delay << " s at " << c.fps << " fps";
        rt.frame();
        EXPECT_FALSE(p.is_invoking("Ping")) << c.delay << " s at " << c.fps << " fps";
    }
}

TEST_F(TimersTest, TheTimerCallsTheOverloadWithoutAnArgument) {
    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    hub.invoke("Op", 0.1f);
    hub.invoke("Names", 0.1f);  // takes an argument only: nothing to call
    rt.run_seconds(0.2);
    EXPECT_EQ(hub.calls, std::vector<std::string>{"Op()"});
    EXPECT_EQ(rt.log().lines().back().text, "Trying to Invoke method: Hub.Names couldn't be called.");
}

}  // namespace
}  // namespace wrapline
