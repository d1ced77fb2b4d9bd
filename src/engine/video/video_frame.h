#pragma once
// One decoded picture of a video, ready to draw.

#include <cstdint>
#include <vector>

namespace wrapline {

struct VideoFrame {
    int width = 0, height = 0;
    // Rows from the top, four bytes (r, g, b, a) a pixel, `width * 4` bytes a row.
    std::vector<uint8_t> rgba;
    // When it is due, in seconds from the start of playback. It keeps growing
    // over the loops: the first frame of the second pass is due one whole clip
    // length after the first frame of the first.
    double time = 0;
};

}  // namespace wrapline
