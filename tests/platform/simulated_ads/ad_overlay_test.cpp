// The ads over the game: where each card goes, and the close button of a
// full-screen ad (a rewarded one counting down first), drawn inside the
// scene drawer's frame after the UI.
#include "platform/simulated_ads/ad_overlay.h"

#include <gtest/gtest.h>

#include "platform/simulated_ads/ad_layout.h"
#include "platform/simulated_ads/simulated_google_ads.h"
#include "sim_ads_fixture.h"
#include "support/recording_renderer.h"

namespace wrapline {
namespace {

using testing::RecordingRenderer;
using testing::sim_ads_options;
using K = AdAnswer::Kind;

// The expected numbers fit a screen of 720 by 1280 pixels whose y runs upwards from the bottom
// edge. The banner's 320 by 50 dp become 640 by 100 pixels, so centring gives x = (720 - 640) / 2
// = 40, the right edge x = 80 and the top edge y = 1280 - 100 = 1180. The medium rectangle, 600 by
// 500, centres at (60, 390) in the same way.
TEST(AdLayout, AnAdSitsWhereItsPositionSaysAtTwoPixelsADp) {
    const SizeDp banner{320, 50};
    struct Case { AdPosition position; Rect rect; } cases[] = {
        {AdPosition::Bottom, {40, 0, 640, 100}},       {AdPosition::Top, {40, 1180, 640, 100}},
        {AdPosition::Center, {40, 590, 640, 100}},     {AdPosition::TopLeft, {0, 1180, 640, 100}},
        {AdPosition::TopRight, {80, 1180, 640, 100}},  {AdPosition::BottomLeft, {0, 0, 640, 100}},
        {AdPosition::BottomRight, {80, 0, 640, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(ad_rect(banner, c.position), c.rect) << int(c.position);
    EXPECT_EQ(ad_rect(google_banner_size(BannerSize::MediumRectangle), AdPosition::Center), (Rect{60, 390, 600, 500}));
}

class Overlay : public ::testing::Test {
protected:
    // The screen comes first because the overlay is built on a reference to it and the drawer is
    // then given the overlay. Each ad format used here fills with no delay, so a load is answered
    // by the next frame.
    void make(FullScreenTiming timing) {
        rt = std::make_unique<Runtime>(sim_ads_options());
        AdCards cards;
        cards.rewarded.title = "Rewarded card";
        cards.banner.title = "Banner card";
        screen = &rt->add_subsystem<AdScreen>(timing, cards);
        SimulatedGoogleSetup setup;
        setup.plan = AdPlan::scripted({{{AdNetwork::Google1, AdFormat::Rewarded}, {{K::Fill, 0}}},
                                       {{AdNetwork::Google1, AdFormat::Banner}, {{K::Fill, 0}}}});
        rt->set_google_ads(std::make_unique<SimulatedGoogleAdSdk>(*rt, std::move(setup)));
        drawer = &rt->add_subsystem<SceneDrawer>(&renderer);
        overlay = std::make_unique<AdOverlay>(*screen);
        drawer->set_overlay(overlay.get());
    }
    // Matches a whole drawn string, not a part of one. The checks that a text is gone rely on the
    // renderer holding the calls of the latest frame alone.
    bool has_text(const std::string& text) const {
        for (const auto& c : renderer.of_kind("text"))
            if (c.text == text) return true;
        return false;
    }

    // Declared before the runtime so that it is destroyed after it: the scene drawer inside the
    // runtime holds a pointer to this renderer.
    RecordingRenderer renderer;
    std::unique_ptr<Runtime> rt;
    AdScreen* screen = nullptr;
    SceneDrawer* drawer = nullptr;
    std::unique_ptr<AdOverlay> overlay;
};

TEST_F(Overlay, ABannerCardIsDrawnInTheSameFrameAfterTheScene) {
    make({});
    GoogleAdSdk& sdk = rt->google_ads();
    AdObject banner = sdk.create_banner("u", BannerSize::Banner, AdPosition::Top);
    sdk.load(banner);
    rt->frame();
    rt->frame();
    EXPECT_EQ(renderer.frames, 2);
    ASSERT_FALSE(renderer.calls.empty());
    EXPECT_EQ(renderer.calls.front().kind, "clear");  // the scene first
    const auto rects = renderer.of_kind("rect");
    ASSERT_FALSE(rects.empty());
    // The last rectangle drawn has to be the badge, so anything drawn as a rectangle after it
    // breaks this check. Its upper side lies 6 pixels below the top of the screen, at 1274.
    EXPECT_EQ(rects.back().rect.y + rects.back().rect.h, 1280 - 6);  // the badge, at the top edge
    EXPECT_TRUE(has_text("Ad"));
    EXPECT_TRUE(has_text("google1.banner"));
    sdk.hide_banner(banner);
    rt->frame();
    EXPECT_FALSE(has_text("google1.banner"));
}

TEST_F(Overlay, ARewardedAdCountsDownBeforeItsCloseButtonShows) {
    // A countdown of 5 seconds and no automatic close, so the ad stays up until close() is called.
    make({5.0, std::nullopt});
    GoogleAdSdk& sdk = rt->google_ads();
    AdObject ad = sdk.create_rewarded("u");
    sdk.load(ad);
    rt->frame();
    sdk.show(ad);
    rt->frame();
    EXPECT_TRUE(has_text("Rewarded card"));
    EXPECT_TRUE(has_text("5"));
    EXPECT_FALSE(screen->closable(rt->time().time));
    // The text shows whole seconds left: 5 less the 2 run here is 3. After 3 more the reward is
    // earned, and its message replaces the number instead of a 0 appearing.
    rt->run_seconds(2);
    EXPECT_TRUE(has_text("3"));
    rt->run_seconds(3);
    EXPECT_TRUE(screen->full_screen()->earned);
    EXPECT_TRUE(has_text("Reward earned"));
    EXPECT_FALSE(has_text("0"));
    EXPECT_EQ(renderer.of_kind("triangles").size(), 3u);  // the button and its cross
    // Accepted only because the countdown is over. The card leaves the recorded calls once another
    // frame has been drawn.
    EXPECT_TRUE(screen->close());
    rt->frame();
    EXPECT_FALSE(has_text("Rewarded card"));
}

}  // namespace
}  // namespace wrapline
