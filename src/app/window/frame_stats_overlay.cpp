/*
 * Draws the overlay beneath first, then, while the stats are shown, a box with three lines of
 * figures on top. The text is rebuilt from the stats' summary when the refresh interval has passed
 * on the given clock, and the cached lines are drawn in the frames between.
 */
#include "app/window/frame_stats_overlay.h"

#include <chrono>
#include <cstdio>

#include "engine/render/renderer.h"

namespace wrapline {

namespace {

// With y going up, the box starts at 1280 - 8 - 104 = 1168 and ends at 1272, 8 below the screen's
// top.
constexpr Rect kBox{8, 1280 - 8 - 104, 430, 104};
constexpr Color kBoxColor{0, 0, 0, 0.72f};
constexpr Color kTextColor{0.6f, 1, 0.6f, 1};
constexpr float kTextSize = 22;

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FrameStatsOverlay::FrameStatsOverlay(const FrameStats& stats, SceneOverlay* under, std::function<double()> now)
    : stats_(stats), under_(under), now_(now ? std::move(now) : std::function<double()>(steady_seconds)) {}

std::vector<std::string> FrameStatsOverlay::lines(const FrameStats::Summary& s) {
    char cpu[96], wall[96], calls[96];
    std::snprintf(cpu, sizeof cpu, "cpu  %6.2f ms   p99 %6.2f ms", s.last.cpu_ms, s.cpu_p99_ms);
    std::snprintf(wall, sizeof wall, "wall %6.2f ms   p99 %6.2f ms", s.last.wall_ms, s.wall_p99_ms);
    std::snprintf(calls, sizeof calls, "draw calls %u   (last %g s: %zu frames)", s.last.draw_calls,
                  FrameStats::kRecentSeconds, s.recent_frames);
    return {cpu, wall, calls};
}

void FrameStatsOverlay::draw(Context& rt, Renderer& renderer) {
    if (under_) under_->draw(rt, renderer);
    if (!stats_.shown()) {
        // A negative time means no figures yet, so the next showing builds fresh ones at once
        // instead of flashing old lines.
        refreshed_ = -1;
        return;
    }
    const double now = now_();
    if (refreshed_ < 0 || now - refreshed_ >= kRefreshSeconds) {
        lines_ = lines(stats_.summary());
        refreshed_ = now;
    }
    // This rectangle and the three texts are the four calls kOwnCalls stands for; another line in
    // lines() must raise it too.
    renderer.fill_rect(kBox, kBoxColor);
    // 104 / 3.5 is about 29.7 a line, which puts the first line at y 1238.3 and the third at
    // 1178.9, inside the box.
    const float line_height = kBox.h / 3.5f;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const float y = kBox.y + kBox.h - line_height * float(i + 1) - 4;
        renderer.draw_text(lines_[i], {kBox.x + 12, y, kBox.w - 24, line_height}, kTextSize, kTextColor,
                           TextAlign::Left);
    }
}

}  // namespace wrapline
