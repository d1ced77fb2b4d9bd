// The simulated mediation SDK behaves as the real one: one initialisation,
// interstitials and rewarded videos loaded again after each show, their
// events in order, availability reported as it changes, the network's codes.
#include "platform/simulated_ads/simulated_mediation.h"

#include <gtest/gtest.h>

#include "platform/simulated_ads/ad_layout.h"
#include "sim_ads_fixture.h"

namespace wrapline {
namespace {

using testing::EventRecorder;
using testing::logged;
using testing::sim_ads_options;
using K = AdAnswer::Kind;
using Strings = std::vector<std::string>;

// The same three keys index a test's scripted plan and its state queries, so the ad that is
// planned is also the ad that is checked.
const AdKey kInter{AdNetwork::Mediation, AdFormat::Interstitial};
const AdKey kVideo{AdNetwork::Mediation, AdFormat::Rewarded};
const AdKey kBanner{AdNetwork::Mediation, AdFormat::Banner};

// Each test drives the SDK by hand: a call on the SDK, then frames on the runtime to deliver the
// outcome, then a comparison of what the recorder heard. SetUp builds the chain with an empty
// plan; a test that needs scripted answers calls make() again before start().
class MediationSim : public ::testing::Test {
protected:
    void SetUp() override { make({}); }
    // Rebuilds the whole chain, so it can be called several times in one test. The recorder is
    // dropped first because it was built on the runtime that goes next.
    void make(std::map<AdKey, std::vector<AdAnswer>> plan, bool with_screen = true) {
        events.reset();
        // Assigning the new pointer alone would construct the second runtime before the first was
        // destroyed, hence the separate reset.
        rt.reset();  // one runtime at a time
        rt = std::make_unique<Runtime>(sim_ads_options());
        if (with_screen) rt->add_subsystem<AdScreen>();
        // The runtime takes ownership of the SDK here. The raw pointer fetched below is only
        // borrowed and dies with the runtime, so make() must set it anew each time.
        rt->set_mediation(std::make_unique<SimulatedMediationSdk>(*rt, AdPlan::scripted(std::move(plan))));
        sdk = static_cast<SimulatedMediationSdk*>(&rt->mediation());
        events = std::make_unique<EventRecorder>(*rt);
        events->listen(*sdk);
    }
    // Started, with its completion heard and forgotten.
    void start() {
        // Initialisation uses up frame 1, so after start() the next frame's events carry @2. The
        // expected frame numbers in the tests count from there.
        sdk->init("key");
        rt->frame();
        events->take();
    }

    std::unique_ptr<Runtime> rt;
    SimulatedMediationSdk* sdk = nullptr;
    // Declared after the runtime and therefore destroyed before it, the same order that make()
    // follows.
    std::unique_ptr<EventRecorder> events;
};

TEST_F(MediationSim, InitialisationCompletesOnceInALaterFrame) {
    sdk->init("key");
    // init() only asks for the start; the flag stays false until a frame has run.
    EXPECT_FALSE(sdk->initialised());
    sdk->init("key");
    // Three frames, though one is enough for the completion: a second completion caused by the
    // repeated init() would show up at @2 or @3.
    rt->run_frames(3);
    EXPECT_EQ(events->take(), Strings{"mediation.InitializationCompleted@1"});
    EXPECT_TRUE(logged(rt->log(), "[ads] mediation init ignored: already started"));
    // The earlier repeat came while the start was pending, this one comes after it completed.
    // Neither may raise an event.
    sdk->init("key");
    rt->frame();
    EXPECT_TRUE(events->lines.empty());
}

TEST_F(MediationSim, WithoutAnAppKeyItDoesNotStart) {
    sdk->init("");
    // The frame gives a wrongly accepted start the chance to complete before the flag is checked.
    rt->frame();
    EXPECT_FALSE(sdk->initialised());
    EXPECT_TRUE(logged(rt->log(), "[ads] mediation init ignored: no app key"));
    sdk->init("key");  // a later start with a key is the first one
    rt->frame();
    EXPECT_TRUE(sdk->initialised());
}

TEST_F(MediationSim, AnInterstitialLoadsShowsAndMustBeLoadedAgain) {
    make({{kInter, {{K::Fill, 0.5}}}});
    start();
    sdk->load_interstitial();
    sdk->load_interstitial();  // one at a time: the second is ignored
    // Half a second is 30 frames here, so an ad asked for after frame 1 is ready at frame 1 + 30 =
    // 31.
    rt->run_seconds(0.5);
    EXPECT_TRUE(sdk->is_interstitial_ready());
    EXPECT_EQ(sdk->state_of(kInter), AdState::Loaded);
    sdk->show_interstitial();
    // Readiness and state change inside the show call itself, while the opened event and the pause
    // are checked after the next frame.
    EXPECT_FALSE(sdk->is_interstitial_ready());
    EXPECT_EQ(sdk->state_of(kInter), AdState::Shown);
    rt->frame();
    EXPECT_TRUE(rt->paused());
    sdk->close_full_screen();
    rt->frame();
    EXPECT_FALSE(rt->paused());
    // The first show used up the ad and nothing was loaded since, so this one must fail with 509,
    // reported in the following frame.
    sdk->show_interstitial();
    rt->frame();
    // The frames trace the calls: ready at 31, shown at 32, closed at 33, failed second show at
    // 34. One Ready event confirms that the doubled load gave a single ad.
    EXPECT_EQ(events->take(), (Strings{"mediation.InterstitialReady@31", "mediation.InterstitialOpened@32",
                                       "mediation.InterstitialShowSucceeded@32", "mediation.InterstitialClosed@33",
                                       "mediation.InterstitialShowFailed(Code: 509, Message: No ads to show)@34"}));
    EXPECT_TRUE(logged(rt->log(), "[ads] mediation.interstitial load ignored: one is loading"));
}

TEST_F(MediationSim, ARewardedVideoReportsItsAvailabilityAndPlaysInOrder) {
    make({{kVideo, {{K::Fill, 0}}}});
    start();
    // The failure is queued like other events, so it arrives at @2 ahead of the availability
    // change from the load requested after it.
    sdk->show_rewarded_video();  // none yet
    sdk->load_rewarded_video();
    rt->frame();
    EXPECT_TRUE(sdk->is_rewarded_video_available());
    sdk->show_rewarded_video();
    rt->frame();
    // Earning plays the video to its end without closing it: Ended and Rewarded come in frame 4,
    // Closed only after the separate close in frame 5.
    EXPECT_TRUE(sdk->earn_full_screen());
    rt->frame();
    sdk->close_full_screen();
    rt->frame();
    // Order within a frame matters as much as the frame number. At @3, for example, availability
    // drops before the video reports that it opened and started.
    EXPECT_EQ(events->take(),
              (Strings{"mediation.RewardedVideoShowFailed(Code: 1023, Message: No rewarded video available)@2",
                       "mediation.RewardedVideoAvailabilityChanged(true)@2", "mediation.RewardedVideoReady@2",
                       "mediation.RewardedVideoAvailabilityChanged(false)@3", "mediation.RewardedVideoOpened@3",
                       "mediation.RewardedVideoStarted@3", "mediation.RewardedVideoEnded@4",
                       "mediation.RewardedVideoRewarded(Virtual Item 1)@4", "mediation.RewardedVideoClosed@5"}));
    // Loaded again, the availability comes back.
    sdk->load_rewarded_video();
    // The plan lists a single fill, yet this second load is filled too, so one scripted answer
    // serves repeated loads.
    rt->frame();
    EXPECT_EQ(events->take(), (Strings{"mediation.RewardedVideoAvailabilityChanged(true)@6", "mediation.RewardedVideoReady@6"}));
}

TEST_F(MediationSim, AVideoClosedBeforeItsEndStillEndsButGrantsNothing) {
    make({{kVideo, {{K::Fill, 0}}}});
    start();
    sdk->load_rewarded_video();
    rt->frame();
    sdk->show_rewarded_video();
    rt->frame();
    // Drops everything up to the video's opening in frame 3, leaving only what closing causes.
    events->take();
    // There is no earn_full_screen() before this close, which is the one difference from a
    // completed view. Ended and Closed then share frame 4 and no Rewarded event appears between
    // them.
    sdk->close_full_screen();
    rt->frame();
    EXPECT_EQ(events->take(), (Strings{"mediation.RewardedVideoEnded@4", "mediation.RewardedVideoClosed@4"}));
}

TEST_F(MediationSim, AShowWhileOneIsOnScreenFailsWithItsKindsCode) {
    make({{kInter, {{K::Fill, 0}}}, {kVideo, {{K::Fill, 0}}}});
    start();
    sdk->load_interstitial();
    sdk->load_rewarded_video();
    rt->frame();
    sdk->show_interstitial();
    // The code follows the ad that was asked for, not the one on screen: a video refused behind an
    // interstitial gives 1022, an interstitial refused behind another gives 1036 further down.
    sdk->show_rewarded_video();
    rt->frame();
    Strings lines = events->take();
    // A search rather than a full comparison, because the same frame also carries the
    // interstitial's own opening events.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "mediation.RewardedVideoShowFailed(Code: 1022, Message: Show called while a rewarded video is on screen)@3"),
              lines.end());
    // A refused show does not use up the loaded video.
    EXPECT_TRUE(sdk->is_rewarded_video_available());
    sdk->close_full_screen();
    // Close and reload go in before the same frame 4, so the new interstitial is ready for the two
    // shows that both report in frame 5.
    sdk->load_interstitial();
    rt->frame();
    sdk->show_interstitial();
    sdk->show_interstitial();
    rt->frame();
    lines = events->take();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "mediation.InterstitialShowFailed(Code: 1036, Message: Show called while an interstitial is on screen)@5"),
              lines.end());
}

TEST_F(MediationSim, LoadsFailWithTheNetworksCodes) {
    // A planned code of 0 marks the cases whose failure comes from the SDK's own condition, being
    // offline or not started, rather than from the plan.
    struct Case { const char* what; bool start; bool online; int planned; std::string expected; } cases[] = {
        {"a no-fill", true, true, 509, "mediation.InterstitialLoadFailed(Code: 509, Message: No ads to show)@2"},
        {"capped", true, true, 524, "mediation.InterstitialLoadFailed(Code: 524, Message: Placement is capped)@2"},
        {"offline", true, false, 0, "mediation.InterstitialLoadFailed(Code: 520, Message: No internet connection)@2"},
        {"before the start", false, true, 0, "mediation.InterstitialLoadFailed(Code: 510, Message: Load failure)@1"},
    };
    for (const Case& c : cases) {
        // A new runtime for each case restarts the frame count, so a failure is expected at @2
        // after start() and at @1 where the start is left out.
        make({{kInter, {{K::Fail, 0, c.planned}}}});
        if (c.start) start();
        rt->set_online(c.online);
        sdk->load_interstitial();
        rt->frame();
        EXPECT_EQ(events->take(), Strings{c.expected}) << c.what;
        EXPECT_FALSE(sdk->is_interstitial_ready()) << c.what;
    }
}

TEST_F(MediationSim, OneSmartBannerAtATimeAtTheBottom) {
    make({{kBanner, {{K::Fill, 0.1}}}});
    start();
    AdScreen& screen = *ad_screen_of(*rt);
    sdk->load_banner("SMART", MediationBannerPosition::Bottom);
    // This repeat arrives while the first load is pending and gives neither a second banner nor a
    // second BannerLoaded.
    sdk->load_banner("SMART", MediationBannerPosition::Bottom);
    // A tenth of a second is 6 frames: after frame 1 the first ad arrives at 7, and the one
    // requested next at 13.
    rt->run_seconds(0.1);
    ASSERT_EQ(screen.banners().size(), 1u);
    EXPECT_EQ(screen.banners()[0].width_dp, 320);
    EXPECT_EQ(screen.banners()[0].height_dp, 50);
    EXPECT_EQ(screen.banners()[0].position, AdPosition::Bottom);
    sdk->load_banner("SMART", MediationBannerPosition::Bottom);  // the next ad for the one banner
    rt->run_seconds(0.1);
    EXPECT_EQ(screen.banners().size(), 1u);
    EXPECT_EQ(events->take(), (Strings{"mediation.BannerLoaded@7", "mediation.BannerLoaded@13"}));
    // Hiding keeps the ad, so the state falls back to Loaded and display_banner() can show it
    // again without a load.
    sdk->hide_banner();
    EXPECT_EQ(sdk->state_of(kBanner), AdState::Loaded);
    sdk->display_banner();
    EXPECT_EQ(sdk->state_of(kBanner), AdState::Shown);
    sdk->load_banner("SMART", MediationBannerPosition::Bottom);
    sdk->destroy_banner();  // its answer finds no banner
    // Twice the planned delay, so the pending answer has certainly come due. The recorder was
    // emptied above, and any line in it now would come from the destroyed banner.
    rt->run_seconds(0.2);
    EXPECT_TRUE(screen.banners().empty());
    EXPECT_TRUE(events->lines.empty());
}

TEST(MediationBannerSize, SmartIsABannerOnANarrowScreenAndALeaderboardOnAWideOne) {
    EXPECT_EQ(mediation_banner_size("SMART", 360), (SizeDp{320, 50}));
    // 800 dp has room for the 728 dp leaderboard and 360 dp does not, so the same name gives two
    // sizes.
    EXPECT_EQ(mediation_banner_size("SMART", 800), (SizeDp{728, 90}));
    // An unknown size name gives the default, empty size instead of falling back to a banner.
    EXPECT_EQ(mediation_banner_size("NOPE"), (SizeDp{}));
}

}  // namespace
}  // namespace wrapline
