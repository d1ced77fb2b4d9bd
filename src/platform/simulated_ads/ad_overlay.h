#pragma once
// Draws what the simulated SDKs show over the game: each banner and rectangle
// as an "Ad" card where its position says, and a full-screen ad as a card
// over the whole screen with its close button (a rewarded ad counts down to
// its reward first). Texts and colours come from the screen's cards.

#include "engine/draw/scene_drawer.h"
#include "platform/simulated_ads/ad_screen.h"

namespace wrapline {

class AdOverlay : public SceneOverlay {
public:
    explicit AdOverlay(const AdScreen& screen) : screen_(screen) {}
    void draw(Context& rt, Renderer& renderer) override;

private:
    void draw_banner(Renderer& r, const BannerOnScreen& banner);
    void draw_full_screen(Renderer& r, const FullScreenOnScreen& ad, double now);

    const AdScreen& screen_;
};

}  // namespace wrapline
