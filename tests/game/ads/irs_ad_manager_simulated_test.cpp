// The mediation manager against the simulated mediation SDK, whose events
// come from its own thread through the main-thread hand-over: rewarded
// videos watched one after another keep reaching each handler once.
#include "game/ads/irs_ad_manager.h"

#include "game/ads/ad_manager.h"
#include "ads_fixture.h"
#include "app/scenario/sdk_setup.h"
#include "platform/simulated_ads/ad_screen.h"

namespace wrapline {
namespace {

using testing::log_lines;

// Plays ten rewarded videos back to back: the hub asks for each one, and the test then earns and
// closes it on the ad screen. Each round counts only the log lines written after its own mark, so
// a handler attached again by a reload would show up as a count above one.
TEST(IrsAdManagerSimulated, TenRewardedVideosWatchedInARowReachEachHandlerOnce) {
    Runtime rt(testing::ads_options());
    SdkSetup sdks;
    AdBehaviour fill;
    fill.seconds = 0.1;
    sdks.ads[AdKey{AdNetwork::Mediation, AdFormat::Rewarded}] = {fill};
    equip_with_sdks(rt, sdks);

    AdManager& hub = rt.world().create_object("Ads").add_component<AdManager>();
    hub.AdsPerameter = "6";
    hub.appKey = "sim-mediation-app-key";
    hub.InvokeIrs();
    // The simulated fill takes 0.1 s, so 0.2 s of frames bring the first video in before the loop
    // asks for it.
    rt.run_seconds(0.2);
    IrsAdManager& irs = *IrsAdManager::Instance;
    ASSERT_TRUE(irs.rewardedVideoAvailability);

    for (int video = 1; video <= 10; ++video) {
        SCOPED_TRACE("video " + std::to_string(video));
        const size_t mark = rt.log().lines().size();
        hub.Reward("Coins");
        ASSERT_EQ(irs.RewardType, "Coins");
        rt.frame();
        ASSERT_TRUE(ad_screen_of(rt)->earn());
        rt.frame();
        ASSERT_TRUE(ad_screen_of(rt)->close());
        // Leaves time for the close to arrive and for the 0.1 s reload to finish; without it the
        // next round would find no video available.
        rt.run_seconds(0.2);
        EXPECT_EQ(log_lines(rt.log(), "I got RewardedVideoAdOpenedEvent", mark).size(), 1u);
        EXPECT_EQ(log_lines(rt.log(), "I got RewardedVideoAdRewardedEvent", mark).size(), 1u);
        EXPECT_EQ(log_lines(rt.log(), "I got RewardedVideoAdClosedEvent", mark).size(), 1u);
        EXPECT_EQ(log_lines(rt.log(), "[ads] mediation.rewarded loading", mark).size(), 1u);
        EXPECT_EQ(irs.RewardType, "");
        EXPECT_TRUE(irs.rewardedVideoAvailability);
    }
}

}  // namespace
}  // namespace wrapline
