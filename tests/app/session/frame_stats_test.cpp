// The frame figures: the percentile, the window of recent frames, the run's
// totals, the readout's switch, and the lines --stats prints.
#include "app/session/frame_stats.h"

#include <gtest/gtest.h>

#include <thread>

namespace wrapline {
namespace {

TEST(FrameStats, PercentileIsTheNearestRank) {
    struct Case {
        std::vector<double> values;
        double p;
        double expected;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
    std::vector<double> thousand(1000, 1.0);
    for (int i = 0; i < 10; ++i) thousand[size_t(i * 97)] = 50.0 + i;  // ten spikes: the 1 % tail
    const Case cases[] = {
        {{}, 99, 0},
        {{7}, 99, 7},
        {{7}, 1, 7},
        {{3, 1, 2}, 50, 2},
        {{3, 1, 2}, 100, 3},
        {hundred, 99, 99},
        {hundred, 100, 100},
        {hundred, 1, 1},
        {thousand, 99, 1},    // the 990th of 1000 is still an ordinary frame
        {thousand, 99.5, 54},  // the 995th is the fifth-smallest spike
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FrameStats::percentile(c.values, c.p), c.expected)
            << c.values.size() << " values, p" << c.p;
}

TEST(FrameStats, PercentileLooksOnlyAtTheLastSeconds) {
    FrameStats stats;
    // A slow start, then five seconds and more of quick frames at 60 a second.
    for (int i = 0; i < 60; ++i) stats.add(i / 60.0, {40, 45, 10});
    for (int i = 60; i < 60 + 6 * 60; ++i) stats.add(i / 60.0, {1, 2, 12});
    FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.frames, 420u);
    EXPECT_EQ(s.recent_frames, size_t(5 * 60 + 1));  // the ends of the window both count
    EXPECT_DOUBLE_EQ(s.cpu_p99_ms, 1);
    EXPECT_DOUBLE_EQ(s.wall_p99_ms, 2);
    // The run's figures keep the slow start.
    EXPECT_DOUBLE_EQ(s.cpu_max_ms, 40);
    EXPECT_DOUBLE_EQ(s.wall_max_ms, 45);
    EXPECT_NEAR(s.cpu_mean_ms, (60 * 40 + 360 * 1) / 420.0, 1e-9);
    EXPECT_NEAR(s.draw_calls_mean, (60 * 10 + 360 * 12) / 420.0, 1e-9);
    EXPECT_EQ(s.last.draw_calls, 12u);

    // A spike now is in the tail at once.
    for (int i = 0; i < 5; ++i) stats.add(7 + i / 60.0, {30, 33, 12});
    s = stats.summary();
    EXPECT_DOUBLE_EQ(s.cpu_p99_ms, 30);
    EXPECT_DOUBLE_EQ(s.wall_p99_ms, 33);
}

TEST(FrameStats, RecentFramesAreBoundedWhenTheClockStands) {
    // A paused game's clock does not move: the kept frames still stop growing.
    FrameStats stats;
    for (size_t i = 0; i < FrameStats::kMostRecentFrames + 500; ++i) stats.add(3.0, {1, 1, 0});
    EXPECT_EQ(stats.summary().recent_frames, FrameStats::kMostRecentFrames);
    EXPECT_EQ(stats.summary().frames, FrameStats::kMostRecentFrames + 500);
}

TEST(FrameStats, NoFramesSummariseAsZero) {
    FrameStats::Summary s = FrameStats().summary();
    EXPECT_EQ(s.frames, 0u);
    EXPECT_EQ(s.recent_frames, 0u);
    EXPECT_EQ(s.cpu_mean_ms, 0);
    EXPECT_EQ(s.cpu_p99_ms, 0);
}

TEST(FrameStats, TheReadoutIsOffAtStartAndToggles) {
    FrameStats stats;
    EXPECT_FALSE(stats.shown());
    stats.toggle();
    EXPECT_TRUE(stats.shown());
    stats.toggle();
    EXPECT_FALSE(stats.shown());
}

TEST(FrameStats, ReportNamesEveryFigure) {
    FrameStats stats;
    stats.add(0, {0.5, 0.75, 20});
    stats.add(1, {1.5, 2.25, 30});
    const std::string report = FrameStats::report(stats.summary());
    EXPECT_EQ(report,
              "stats: 2 frames\n"
              "stats: frame cpu ms: mean 1.000, max 1.500, p99 1.500 over the last 5 s (2 frames)\n"
              "stats: frame wall ms: mean 1.500, max 2.250, p99 2.250 over the last 5 s (2 frames)\n"
              "stats: draw calls: mean 25.0, last frame 30\n");
}

TEST(FrameStopwatch, MeasuresTheThreadsCpuAndTheWall) {
    FrameStopwatch watch;
    watch.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    volatile double sink = 0;
    for (int i = 0; i < 2000000; ++i) sink = sink + i * 0.5;
    const FrameSample s = watch.stop(7);
    EXPECT_GE(s.wall_ms, 20);
    EXPECT_GT(s.cpu_ms, 0);
    // The sleep costs the thread no CPU.
    EXPECT_LT(s.cpu_ms, s.wall_ms - 15);
    EXPECT_EQ(s.draw_calls, 7u);
}

}  // namespace
}  // namespace wrapline
