/*
 * Runs small coroutines on a Probe component and checks in which frame each of their waits ends.
 * The routines report through references to variables of the test, which reads them between
 * frames. Virtual frames drive both game time and wall time here, so a wait of seconds has an
 * exact frame to end in. The last test leaves routines aside and checks that work posted from
 * another thread runs in order within a frame.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Probe;
using testing::test_options;

// Counts each pass of the loop and once more after the last wait, so frames = 3 ends with n at 4.
// The suspended routine keeps the reference, so n must outlive it.
Routine count_frames(int& n, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++n;
        co_await next_frame();
    }
    ++n;
}

Routine after_seconds(std::vector<double>& stamps, double s) {
    co_await wait_seconds(s);
    stamps.push_back(Runtime::current().time().time);
}

Routine after_wall_ms(std::vector<double>& stamps, double ms) {
    co_await wait_ms(ms);
    stamps.push_back(Runtime::current().clock().wall_ms());
}

// The loop in forever() has no exit, so this destructor runs when the suspended routine itself is
// destroyed. The flag must still exist then.
struct Guard {
    bool* dropped;
    ~Guard() { *dropped = true; }
};

Routine forever(bool& dropped, int& ticks) {
    Guard g{&dropped};
    for (;;) {
        ++ticks;
        co_await next_frame();
    }
}

class RoutineTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    Probe& p = rt.world().create_object("A").add_component<Probe>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOnceAFrame) {
    int n = 0;
    p.start_routine(count_frames(n, 3));
    EXPECT_EQ(n, 1);
    rt.frame();
    EXPECT_EQ(n, 2);
    // Two waits are left, so n goes to 3 and then 4; the spare frames show that a finished routine
    // is not resumed.
    rt.run_frames(5);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(rt.routines().size(), 0u);
}

TEST_F(RoutineTest, GameSecondsAndWallMillisecondsAdvanceWithVirtualFrames) {
    std::vector<double> game, wall;
    p.start_routine(after_seconds(game, 0.5));
    p.start_routine(after_wall_ms(wall, 1000));
    // At 60 frames a second 0.5 s is 30 frames, so frame 29 is still too early.
    rt.run_frames(29);
    EXPECT_TRUE(game.empty());
    rt.frame();
    ASSERT_EQ(game.size(), 1u);
    EXPECT_NEAR(game[0], 0.5, 1e-6);
    rt.run_frames(29);
    EXPECT_TRUE(wall.empty());
    rt.frame();
    ASSERT_EQ(wall.size(), 1u);
    EXPECT_NEAR(wall[0], 1000, 1e-3);
}

TEST_F(RoutineTest, EndsWithItsComponent) {
    bool dropped = false;
    int ticks = 0;
    p.start_routine(forever(dropped, ticks));
    rt.run_frames(3);
    // One tick on starting plus one for each of the three frames.
    EXPECT_EQ(ticks, 4);
    rt.world().destroy(p.object());
    rt.frame();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(rt.routines().size(), 0u);
}

Routine stamp_frame_after(int64_t& frame, double s) {
    co_await wait_seconds(s);
    frame = Runtime::current().time().frame;
}

// A wait of seconds ends in the first frame whose game time reaches its end,
// as a one-shot timer does: (seconds, fps, the frame it ends in when started
// before the first frame).
struct WaitCase {
    double seconds;
    double fps;
    int64_t frame;
};
const WaitCase kWaits[] = {{0.2, 60, 12}, {0.4, 60, 24}, {0.2, 50, 10}, {0.1, 60, 6}, {1, 60, 60}};

TEST(RoutineWaitOnTime, EndsInTheFirstFrameThatReachesItsEnd) {
    for (const WaitCase& c : kWaits) {
        for (double seconds : {c.seconds, double(float(c.seconds))}) {  // a float literal too
            for (int after : {0, 2, 37, 1001}) {
                RuntimeOptions o = test_options();
                o.fps = c.fps;
                Runtime rt(o);
                Probe& p = rt.world().create_object("A").add_component<Probe>();
                rt.run_frames(after);
                int64_t frame = -1;
                p.start_routine(stamp_frame_after(frame, seconds));
                // Stops one frame short: for 0.2 s at 60 fps that is 11 of the 12 frames.
                rt.run_frames(int(c.frame) - 1);
                EXPECT_EQ(frame, -1) << seconds << " s at " << c.fps << " fps after " << after << " frames";
                rt.frame();
                EXPECT_EQ(frame, after + c.frame) << seconds << " s at " << c.fps << " fps after " << after;
            }
        }
    }
}

TEST(MainThreadQueue, RunsWorkFromOtherThreadsAtTheStartOfTheFrameInOrder) {
    Runtime rt(test_options());
    std::vector<int> seen;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) rt.main_thread().post([&seen, i] { seen.push_back(i); });
    });
    // Joining first puts the whole batch in the queue before the frame that runs it.
    t.join();
    rt.frame();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

}  // namespace
}  // namespace wrapline
