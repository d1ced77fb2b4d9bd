#pragma once
// Fits the logical screen (720 x 1280, y up) into an output of any size,
// centred and scaled to fit, with bars on the sides or top and bottom.
// Output pixels have their origin top left, y down, as windows do.

#include "engine/core/math.h"

namespace wrapline {

struct Letterbox {
    float scale = 1;  // output pixels per logical pixel
    float left = 0;   // output x of the logical screen's left edge
    float top = 0;    // output y of its top edge

    static Letterbox fit(float output_width, float output_height);

    Vec2 to_output(Vec2 logical) const;
    Vec2 to_logical(Vec2 output) const;
    // Whether an output point falls on the logical screen, not on a bar.
    bool on_screen(Vec2 output) const;
};

}  // namespace wrapline
