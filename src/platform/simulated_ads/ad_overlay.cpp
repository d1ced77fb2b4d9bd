/*
 * Draws the ads that screen_ reports: the banners first, then the full-screen ad, if there is one,
 * on top of them. Colours and texts come from the card of the ad's format, and banner boxes from
 * ad_rect(). The full-screen drawing also depends on the current time, because a countdown and the
 * close button take turns in the same place. Coordinates are logical pixels with y growing
 * upwards, and later calls paint over earlier ones.
 */
#include "platform/simulated_ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/simulated_ads/ad_layout.h"

namespace wrapline {

namespace {

constexpr Color kScrim{0, 0, 0, 0.82f};
constexpr float kBadgeWidth = 52, kBadgeHeight = 32, kBadgeText = 22;

// Replaces the colour's own alpha rather than scaling it.
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// The four strips lie inside the box, so a border does not make the ad larger. They overlap at the
// corners, where the colour is painted twice.
void frame(Renderer& r, Rect box, float width, Color color) {
    r.fill_rect({box.x, box.y, box.w, width}, color);
    r.fill_rect({box.x, box.y + box.h - width, box.w, width}, color);
    r.fill_rect({box.x, box.y, width, box.h}, color);
    r.fill_rect({box.x + box.w - width, box.y, width, box.h}, color);
}

// The "Ad" badge in the top-left corner of a card.
void badge(Renderer& r, Rect card, const AdCard& style) {
    // The top edge is card.y + card.h, so the badge hangs 6 pixels below it: in a box 100 high its
    // lower edge is 100 - 6 - 32 = 62 above the bottom.
    const Rect b{card.x + 6, card.y + card.h - 6 - kBadgeHeight, kBadgeWidth, kBadgeHeight};
    r.fill_rect(b, style.accent);
    r.draw_text("Ad", b, kBadgeText, style.foreground, TextAlign::Center);
}

}  // namespace

void AdOverlay::draw(Context& rt, Renderer& renderer) {
    for (const BannerOnScreen& banner : screen_.banners()) draw_banner(renderer, banner);
    if (const FullScreenOnScreen* ad = screen_.full_screen()) draw_full_screen(renderer, *ad, rt.time().time);
}

void AdOverlay::draw_banner(Renderer& r, const BannerOnScreen& banner) {
    const AdCard& style = screen_.cards().of(banner.key.format);
    const Rect box = ad_rect({banner.width_dp, banner.height_dp}, banner.position);
    r.fill_rect(box, style.background);
    frame(r, box, 3, style.accent);
    badge(r, box, style);
    // A strip 100 pixels high has room for one line; a rectangle for a headline and a line.
    const float line = std::clamp(box.h * 0.28f, 20.0f, 34.0f);
    // Leaves the badge's width free on the left and a margin of 16 on the right. In a box 640 wide
    // the text starts 68 in and is 640 - 52 - 32 = 556 wide, ending at 624.
    const float left = box.x + kBadgeWidth + 16, width = box.w - kBadgeWidth - 32;
    // A 50 dp banner is 100 pixels high and takes this branch with text of 100 * 0.28 = 28. At 90
    // dp it is 180 high and already gets the two stacked texts.
    if (box.h < 160) {
        r.draw_text(style.title + "  " + style.text, {left, box.y, width, box.h}, line, style.foreground, TextAlign::Center);
    } else {
        // In a box 500 high the headline spans 250 to 400 above the bottom edge and the text below
        // it 125 to 250, so they touch but do not overlap.
        r.draw_text(style.title, {box.x + 16, box.y + box.h * 0.5f, box.w - 32, box.h * 0.3f}, 44, style.foreground,
                    TextAlign::Center);
        r.draw_text(style.text, {box.x + 16, box.y + box.h * 0.25f, box.w - 32, box.h * 0.25f}, 28, style.foreground,
                    TextAlign::Center);
    }
    r.draw_text(ad_key_name(banner.key), {box.x + 8, box.y + 4, box.w - 16, 22}, 16, faded(style.foreground, 0.6f),
                TextAlign::Right);
}

void AdOverlay::draw_full_screen(Renderer& r, const FullScreenOnScreen& ad, double now) {
    const AdCard& style = screen_.cards().of(ad.key.format);
    // Covers the whole screen, banners included, and lets 18 percent of what lies beneath show
    // through.
    r.fill_rect({0, 0, kScreenWidthDp * kPixelsPerDp, kScreenHeightDp * kPixelsPerDp}, kScrim);
    // Centred sideways, as 60 + 600 + 60 = 720. Its top edge is at 200 + 860 = 1060, which keeps
    // it clear of the close button that starts at 1168.
    const Rect card{60, 200, 600, 860};
    r.fill_rect(card, style.background);
    frame(r, card, 6, style.accent);
    badge(r, card, style);
    // The offsets count from the card's bottom edge: the title takes 520 to 640, the text 360 to
    // 500 and the reward note 220 to 300. Moving one means checking it against the others.
    r.draw_text(style.title, {card.x + 30, card.y + 520, card.w - 60, 120}, 64, style.foreground, TextAlign::Center);
    r.draw_text(style.text, {card.x + 30, card.y + 360, card.w - 60, 140}, 34, style.foreground, TextAlign::Center);
    r.draw_text(ad_key_name(ad.key), {card.x + 30, card.y + 30, card.w - 60, 40}, 22, faded(style.foreground, 0.6f),
                TextAlign::Center);

    const Rect close = close_button_rect();
    const Vec2 centre{close.x + close.w / 2, close.y + close.h / 2};
    if (ad.rewarded()) {
        // The wording changes as soon as the reward is earned, while the ad is still on screen.
        const char* note = ad.earned ? "Reward earned" : "Watch to the end for your reward";
        r.draw_text(note, {card.x + 30, card.y + 220, card.w - 60, 80}, 32, style.foreground, TextAlign::Center);
    }
    if (!screen_.closable(now)) {
        // The seconds left until the reward, where the close button will be.
        const double left = ad.shown_at + screen_.timing().reward_countdown.value_or(0) - now;
        r.fill_circle(centre, close.w / 2, faded(style.accent, 0.6f));
        // Rounded up, so an ad shown at 10 with a 5 second countdown reads 3 at time 12.9, with
        // 2.1 left. The lower limit of 0 keeps a negative number from appearing if the ad is still
        // not closable when the time is up.
        r.draw_text(std::to_string(int(std::ceil(std::max(left, 0.0)))), close, 40, style.foreground, TextAlign::Center);
        // Leaves before the cross is drawn, so the button appears only once closable() says the ad
        // can be closed.
        return;
    }
    r.fill_circle(centre, close.w / 2, style.accent);
    // For a button 88 wide the arm is about 19 pixels each way, so the strokes reach some 27 from
    // the centre and stay inside the circle's radius of 44.
    const float arm = close.w * 0.22f;
    r.draw_polyline({{centre.x - arm, centre.y - arm}, {centre.x + arm, centre.y + arm}}, 8, style.foreground);
    r.draw_polyline({{centre.x - arm, centre.y + arm}, {centre.x + arm, centre.y - arm}}, 8, style.foreground);
}

}  // namespace wrapline
