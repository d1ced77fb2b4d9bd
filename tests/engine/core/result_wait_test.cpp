// A routine's wait for a result handed in later on the main thread: when it
// resumes, and what happens when its component ends first.
#include "engine/core/result_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Probe;
using testing::test_options;

// Work that the test finishes by hand: it keeps the routine's way to hand
// the result in, and counts the stops.
struct ManualWork {
    ResultWait<std::string>::Deliver deliver;
    int starts = 0, stops = 0;

    ResultWait<std::string> wait() {
        return ResultWait<std::string>([this](ResultWait<std::string>::Deliver d) {
            ++starts;
            deliver = std::move(d);
            return std::function<void()>([this] { ++stops; });
        });
    }
};

struct Resumed {
    std::string value;
    int64_t frame = -1;
};

Routine await_work(ManualWork& work, Resumed& resumed) {
    std::string value = co_await work.wait();
    resumed = {value, Runtime::current().time().frame};
}

class ResultWaitTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    Probe& p = rt.world().create_object("A").add_component<Probe>();
    ManualWork work;
    Resumed resumed;
};

TEST_F(ResultWaitTest, ResumesInTheFrameTheResultIsHandedInWithIt) {
    rt.run_frames(2);
    p.start_routine(await_work(work, resumed));
    EXPECT_EQ(work.starts, 1);  // started as the routine suspended
    rt.run_frames(3);
    EXPECT_EQ(resumed.frame, -1);
    // Handed in at step 1 of frame 6, as an HTTP completion is.
    rt.main_thread().post([&] { work.deliver("body"); });
    rt.frame();
    EXPECT_EQ(resumed.value, "body");
    EXPECT_EQ(resumed.frame, 6);
    EXPECT_EQ(work.stops, 0);
    EXPECT_EQ(rt.routines().size(), 0u);
}

TEST_F(ResultWaitTest, AResultHandedInAtOnceStillWaitsForTheNextFrameAndOnlyTheFirstCounts) {
    rt.run_frames(2);
    p.start_routine(await_work(work, resumed));
    work.deliver("first");
    work.deliver("second");
    EXPECT_EQ(resumed.frame, -1);
    rt.frame();
    EXPECT_EQ(resumed.value, "first");
    EXPECT_EQ(resumed.frame, 3);
}

TEST_F(ResultWaitTest, AComponentThatEndsStopsItsWorkAndIsNeverResumed) {
    Probe& q = rt.world().create_object("B").add_component<Probe>();
    ManualWork other;
    Resumed other_resumed;
    p.start_routine(await_work(work, resumed));
    q.start_routine(await_work(other, other_resumed));
    rt.frame();
    // A goes between frames: its work is stopped before the next frame hands
    // anything in. B's result comes in that frame, and then B goes.
    rt.world().destroy(p.object());
    rt.main_thread().post([&] { work.deliver("for A"); });
    rt.main_thread().post([&] {
        other.deliver("for B");
        rt.world().destroy(q.object());
    });
    rt.frame();
    EXPECT_EQ(rt.routines().size(), 0u);
    EXPECT_EQ(work.stops, 1);
    EXPECT_EQ(other.stops, 0);  // its work had finished
    // A result after the end changes nothing.
    work.deliver("later still");
    rt.run_frames(2);
    EXPECT_EQ(resumed.frame, -1);
    EXPECT_EQ(other_resumed.frame, -1);
    EXPECT_EQ(work.stops, 1);
}

TEST_F(ResultWaitTest, AWaitNeverAwaitedStartsNothing) {
    { ResultWait<std::string> unused = work.wait(); }
    EXPECT_EQ(work.starts, 0);
    EXPECT_EQ(work.stops, 0);
}

}  // namespace
}  // namespace wrapline
