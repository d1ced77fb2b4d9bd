#pragma once
// The size a picture of one shape takes in a box of another: as large as
// fits, keeping the picture's shape.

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

}  // namespace wrapline
