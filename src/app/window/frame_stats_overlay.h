#pragma once
// The F3 readout over the game: the frame's CPU and wall time with their
// 99th percentile over the last seconds, and the draw calls, in a dark box
// at the top left. Its figures change four times a second, not every frame,
// so they can be read and a quiet screen stays mostly quiet. Whatever else
// covers the game is drawn first.

#include <functional>
#include <string>
#include <vector>

#include "app/session/frame_stats.h"
#include "engine/draw/scene_drawer.h"

namespace wrapline {

class FrameStatsOverlay : public SceneOverlay {
public:
    static constexpr double kRefreshSeconds = 0.25;
    // The calls the readout itself makes in a frame it shows, for the count
    // of the game's own to leave them out.
    static constexpr uint32_t kOwnCalls = 4;

    // `now`: seconds on a clock that only goes on (the steady clock unless told).
    FrameStatsOverlay(const FrameStats& stats, SceneOverlay* under, std::function<double()> now = {});
    void draw(Context& rt, Renderer& renderer) override;

    // The readout's lines for a summary.
    static std::vector<std::string> lines(const FrameStats::Summary& s);

private:
    const FrameStats& stats_;
    SceneOverlay* under_;
    std::function<double()> now_;
    std::vector<std::string> lines_;
    double refreshed_ = -1;
};

}  // namespace wrapline
