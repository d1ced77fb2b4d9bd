/*
 * Converts between output pixels and the logical screen with one scale and two offsets, flipping y
 * both ways.
 */
#include "engine/ui/letterbox.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace wrapline {

Letterbox Letterbox::fit(float output_width, float output_height) {
    Letterbox box;
    // Written as a negation so that NaN is refused too; the default scale of 1 keeps to_logical
    // from dividing by zero.
    if (!(output_width > 0) || !(output_height > 0)) return box;
    // The smaller ratio fits both sides: 1440 x 1280 gives min(2, 1) = 1, so left is 360 and top
    // 0.
    box.scale = std::min(output_width / kScreenWidth, output_height / kScreenHeight);
    box.left = (output_width - kScreenWidth * box.scale) / 2;
    box.top = (output_height - kScreenHeight * box.scale) / 2;
    return box;
}

Vec2 Letterbox::to_output(Vec2 logical) const {
    return {left + logical.x * scale, top + (kScreenHeight - logical.y) * scale};
}

Vec2 Letterbox::to_logical(Vec2 output) const {
    return {(output.x - left) / scale, kScreenHeight - (output.y - top) / scale};
}

bool Letterbox::on_screen(Vec2 output) const {
    Vec2 p = to_logical(output);
    return p.x >= 0 && p.x <= kScreenWidth && p.y >= 0 && p.y <= kScreenHeight;
}

}  // namespace wrapline
