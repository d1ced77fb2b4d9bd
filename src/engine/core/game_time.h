#pragma once
// Game time as the game code reads it.

#include <cstdint>

namespace wrapline {

// A one-shot timer, a routine's wait and a run of frames for some seconds are
// due in the first frame whose game time reaches the due time within this
// margin: far below a frame, far above the rounding of a game time summed from
// frame steps or of a delay written as a float (0.2f is 0.2000000030).
inline constexpr double kDueTolerance = 1e-6;

struct GameTime {
    double time = 0;            // seconds of game time since the app started
    float delta = 0;            // this frame's time
    float fixed_delta = 0.02f;  // one physics step
    int64_t frame = 0;          // frames since the app started
    float target_frame_rate = 60;
    double fixed_time = 0;      // game time of the last physics step
};

}  // namespace wrapline
