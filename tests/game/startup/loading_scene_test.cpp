// The loading screen's frame logic against stand-in managers: which networks
// LoadAds starts, the wait for the first interstitial, and a bridge that
// fails. Its timelines with the real managers and the JVM's plugin are
// scenarios (tests/scenarios/loading_*.scn).
#include "game/startup/loading_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/startup/remote_ad_config.h"
#include "game/startup/stand_in_managers.h"
#include "support/log_lines.h"

namespace wrapline::testing {
namespace {

using Calls = std::vector<std::string>;

// A full answer with these switches; the other slots are plain texts.
std::vector<std::string> answer_with(std::initializer_list<std::pair<size_t, std::string>> switches) {
    // Every slot starts as "x", which is neither "true" nor "false", so a test has to name the
    // switches it relies on.
    std::vector<std::string> list(kRemoteConfigSlots, "x");
    // Lets Setid get past the interval. The switches are written afterwards, so a pair for slot 20
    // would replace it.
    list[20] = "30";
    for (const auto& [slot, text] : switches) list[slot] = text;
    return list;
}
// Slot numbers of the switches, as indexes into the answer's list.
constexpr size_t kPreLoad = 3, kPostLoad = 4, kOnVpn = 15, kServerCallFalse = 16, kAdsPerameter = 19;

// The selector is compared as a whole text: "1" and "2" start Google's ads, and each other value
// tried, the empty text and "1 " with its trailing blank included, goes to mediation.
TEST(LoadingScene, LoadAdsStartsTheAppOpenAdAndTheNetworksTheSelectorChooses) {
    const Calls google = {"GoogleAdsManager.LoadAppOpenAd", "GoogleAdsManager.InvokId"};
    const Calls mediation = {"GoogleAdsManager.LoadAppOpenAd", "AdManager.InvokeSdkAction"};
    const std::vector<std::pair<std::string, Calls>> cases = {
        {"1", google},     {"2", google},     {"3", mediation}, {"4", mediation},
        {"5", mediation}, {"6", mediation}, {"", mediation},  {"1 ", mediation},
    };
    for (const auto& [selector, calls] : cases) {
        Runtime rt(startup_options());
        StartupScene scene(rt);
        // Set directly, without a record, so that LoadAds is tested on its own.
        scene.screen.AdsPerameter = selector;
        scene.screen.LoadAds();
        // The exact match relies on the record of calls starting empty for each new scene.
        EXPECT_EQ(manager_calls(), calls) << '"' << selector << '"';
        EXPECT_EQ(log_lines(rt.log(), "LoadAds: ").size(), 3u);
    }
}

TEST(LoadingScene, TheHandOverWaitsForTheFirstInterstitialAndThenAsksForOne) {
    Runtime rt(startup_options());
    StartupScene scene(rt);
    scene.screen.OnConfigReceived(answer_with(
        {{kOnVpn, "false"}, {kServerCallFalse, "false"}, {kAdsPerameter, "1"}, {kPreLoad, "true"}, {kPostLoad, "false"}}));
    // Long enough for the networks to have started; the next five seconds show that time alone
    // does not bring the hand-over.
    rt.run_seconds(4.3);
    EXPECT_EQ(manager_calls(), (Calls{"GoogleAdsManager.LoadAppOpenAd", "GoogleAdsManager.InvokId"}));
    rt.run_seconds(5);
    EXPECT_FALSE(logged(rt.log(), "loading the start menu")) << "no interstitial yet";
    scene.google1.GoogleInter1 = true;
    // One frame for the screen to notice the flag. The two runs after it, 0.95 and then 0.1
    // seconds, bracket a wait of about one second: not over at 0.95, over by 1.05.
    rt.frame();
    rt.run_seconds(0.95);
    EXPECT_FALSE(logged(rt.log(), "loading the start menu"));
    rt.run_seconds(0.1);
    EXPECT_TRUE(logged(rt.log(), "loading the start menu"));
    // Every ready frame started a routine; each that ends asks the hub.
    EXPECT_GE(std::count(manager_calls().begin(), manager_calls().end(), "AdManager.ConfirmInter"), 1);
    // The frames go on after the start, so this would catch LoadAds being run again by a later
    // one.
    EXPECT_EQ(std::count(manager_calls().begin(), manager_calls().end(), "GoogleAdsManager.InvokId"), 1)
        << "the networks start once";
}

TEST(LoadingScene, ABridgeThatFailsStartsTheGameWithoutAdsOnceTheImageIsAtTheThreshold) {
    Runtime rt(startup_options());  // no Java host
    StartupScene scene(rt);
    // The bridge's failure is reported within these frames, well before the image is far enough
    // for the hand-over.
    rt.run_frames(2);
    EXPECT_EQ(log_lines(rt.log(), "without ads"),
              Calls{"LoadingScene: starting the game without ads: the plugin bridge failed: no Java host"});
    // The start without ads writes these switches itself, as no record ever arrived.
    EXPECT_EQ(scene.hub.AdsPerameter, "off");
    EXPECT_EQ(scene.hub.PreLoad, "true");
    EXPECT_EQ(scene.google1.Check, "false");
    // The failure does not shorten the wait: nothing is loaded after 4.1 seconds, and the menu is
    // loaded once by 5.3.
    rt.run_seconds(4.1);
    EXPECT_FALSE(logged(rt.log(), "loading the start menu"));
    rt.run_seconds(1.2);
    EXPECT_EQ(log_lines(rt.log(), "loading the start menu").size(), 1u) << "one hand-over";
    EXPECT_THAT(manager_calls(), ::testing::IsEmpty()) << "no network started, no interstitial asked for";
    // Counted again at the end, as the frames since then could have started the game without ads a
    // second time.
    EXPECT_EQ(log_lines(rt.log(), "without ads").size(), 1u);
}

}  // namespace
}  // namespace wrapline::testing
