// The F3 readout: nothing while it is off, a box and three lines while on,
// drawn over whatever else covers the game, in as many calls as it says.
#include "app/window/frame_stats_overlay.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/recording_renderer.h"

namespace wrapline {
namespace {

struct Under : SceneOverlay {
    int drawn = 0;
    void draw(Context&, Renderer& r) override {
        ++drawn;
        r.fill_rect({0, 0, 720, 100}, {1, 0, 0, 1});
    }
};

TEST(FrameStatsOverlay, DrawsOnlyWhileShownAndOverWhatCoversTheGame) {
    RuntimeOptions options;
    Runtime rt(options);
    FrameStats stats;
    stats.add(0, {1.25, 2.5, 40});
    Under under;
    FrameStatsOverlay readout(stats, &under);
    testing::RecordingRenderer r;

    readout.draw(rt, r);
    EXPECT_EQ(under.drawn, 1);
    ASSERT_EQ(r.calls.size(), 1u);  // the one under it only

    stats.toggle();
    r.calls.clear();
    readout.draw(rt, r);
    EXPECT_EQ(under.drawn, 2);
    ASSERT_EQ(r.calls.size(), 1 + FrameStatsOverlay::kOwnCalls);
    EXPECT_EQ(r.calls[0].color.r, 1);  // the covering overlay first
    EXPECT_EQ(r.calls[1].kind, "rect");
    EXPECT_EQ(r.calls[2].text, "cpu    1.25 ms   p99   1.25 ms");
    EXPECT_EQ(r.calls[3].text, "wall   2.50 ms   p99   2.50 ms");
    EXPECT_EQ(r.calls[4].text, "draw calls 40   (last 5 s: 1 frames)");
    // Inside the logical screen, at its top.
    EXPECT_GE(r.calls[1].rect.y, 1000);
    EXPECT_LE(r.calls[1].rect.y + r.calls[1].rect.h, 1280);
}

TEST(FrameStatsOverlay, FiguresChangeAFewTimesASecondNotEveryFrame) {
    RuntimeOptions options;
    Runtime rt(options);
    FrameStats stats;
    stats.toggle();
    stats.add(0, {1, 1, 1});
    double now = 10;
    FrameStatsOverlay readout(stats, nullptr, [&now] { return now; });
    testing::RecordingRenderer r;
    auto cpu_line = [&] {
        r.calls.clear();
        readout.draw(rt, r);
        return r.calls.at(1).text;
    };
    const std::string first = cpu_line();
    stats.add(0.1, {9, 9, 9});
    now += 0.1;
    EXPECT_EQ(cpu_line(), first);  // a frame later: the same figures, a quiet screen
    now += FrameStatsOverlay::kRefreshSeconds;
    EXPECT_EQ(cpu_line(), "cpu    9.00 ms   p99   9.00 ms");
}

}  // namespace
}  // namespace wrapline
