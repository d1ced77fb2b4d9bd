/*
 * Looks up an ad's size in dp by format or name, then scales it to logical pixels and places it,
 * with y growing upwards so that the top position has the larger y.
 */
#include "platform/simulated_ads/ad_layout.h"

namespace wrapline {

namespace {
constexpr float kWidth = kScreenWidthDp * kPixelsPerDp;
constexpr float kHeight = kScreenHeightDp * kPixelsPerDp;
constexpr float kCloseSize = 88;
constexpr float kCloseMargin = 24;
}  // namespace

SizeDp google_banner_size(BannerSize size) {
    return size == BannerSize::MediumRectangle ? SizeDp{300, 250} : SizeDp{320, 50};
}

SizeDp mediation_banner_size(const std::string& name, float screen_width_dp) {
    if (name == "SMART") return screen_width_dp >= 728 ? SizeDp{728, 90} : SizeDp{320, 50};
    if (name == "BANNER") return {320, 50};
    if (name == "LARGE") return {320, 90};
    if (name == "RECTANGLE") return {300, 250};
    return {};
}

Rect ad_rect(SizeDp size, AdPosition position) {
    // A 320 x 50 banner becomes 640 x 100 pixels: centred, its x is (720 - 640) / 2 = 40, and at
    // the top its y is 1280 - 100 = 1180.
    const float w = float(size.width) * kPixelsPerDp, h = float(size.height) * kPixelsPerDp;
    const float left = 0, centre_x = (kWidth - w) / 2, right = kWidth - w;
    const float bottom = 0, centre_y = (kHeight - h) / 2, top = kHeight - h;
    switch (position) {
        case AdPosition::Top: return {centre_x, top, w, h};
        case AdPosition::Bottom: return {centre_x, bottom, w, h};
        case AdPosition::Center: return {centre_x, centre_y, w, h};
        case AdPosition::TopLeft: return {left, top, w, h};
        case AdPosition::TopRight: return {right, top, w, h};
        case AdPosition::BottomLeft: return {left, bottom, w, h};
        case AdPosition::BottomRight: return {right, bottom, w, h};
    }
    // A position without a case above lands at the bottom centre.
    return {centre_x, bottom, w, h};
}

Rect close_button_rect() {
    // Works out to x = 720 - 24 - 88 = 608 and y = 1280 - 24 - 88 = 1168.
    return {kWidth - kCloseMargin - kCloseSize, kHeight - kCloseMargin - kCloseSize, kCloseSize, kCloseSize};
}

}  // namespace wrapline
