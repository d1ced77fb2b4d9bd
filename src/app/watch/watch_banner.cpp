/*
 * Draws the overlay beneath first, then, while the watch holds an error, a band with a title and
 * the error text.
 */
#include "app/watch/watch_banner.h"

#include "engine/render/renderer.h"

namespace wrapline {

namespace {

// The y axis points up: 900 + 380 reaches the top edge at 1280. The error text fills 920 to 1200,
// below the title at 1210.
constexpr Rect kBand{0, 900, 720, 380};
constexpr Color kBandColor{0.55f, 0.05f, 0.05f, 1};
constexpr Color kTextColor{1, 1, 1, 1};

}  // namespace

void WatchBanner::draw(Context& rt, Renderer& renderer) {
    if (under_) under_->draw(rt, renderer);
    if (watch_.error().empty()) return;
    renderer.fill_rect(kBand, kBandColor);
    renderer.draw_text("The scene did not load", {20, kBand.y + kBand.h - 70, 680, 56}, 34, kTextColor,
                       TextAlign::Left);
    renderer.draw_text(watch_.error(), {20, kBand.y + 20, 680, kBand.h - 100}, 24, kTextColor, TextAlign::Left);
}

}  // namespace wrapline
