#pragma once
// The size a picture of one shape takes in a box of another: as large as
// fits, keeping the picture's shape.

#include <algorithm>
#include <cmath>

namespace wrapline {

struct FittedSize {
    float width = 0, height = 0;
};

inline FittedSize fit_into(float width, float height, float box_width, float box_height) {
    if (width <= 0 || height <= 0 || box_width <= 0 || box_height <= 0) return {};
    const float by_width = box_width / width, by_height = box_height / height;
    const float scale = by_width < by_height ? by_width : by_height;
    return {width * scale, height * scale};
}

// A video's box, one side: past kLargestFrameSide a frame would be larger
// than any screen it is shown on.
constexpr float kLargestFrameSide = 2048;
inline float frame_box_side(float side) { return std::clamp(side, 1.0f, kLargestFrameSide); }

// The whole pixels of a `width` x `height` picture's frame in a box (at least one each way).
struct FramePixels {
    int width = 1, height = 1;
};

inline FramePixels frame_pixels(float width, float height, float box_width, float box_height) {
    const FittedSize fitted = fit_into(width, height, box_width, box_height);
    return {std::max(1, int(std::lround(fitted.width))), std::max(1, int(std::lround(fitted.height)))};
}

}  // namespace wrapline
