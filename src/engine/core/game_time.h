#pragma once
// Game time as the game code reads it.

#include <cstdint>

namespace wrapline {

struct GameTime {
    double time = 0;            // seconds of game time since the app started
    float delta = 0;            // this frame's time
    float fixed_delta = 0.02f;  // one physics step
    int64_t frame = 0;          // frames since the app started
    float target_frame_rate = 60;
    double fixed_time = 0;      // game time of the last physics step
};

}  // namespace wrapline
