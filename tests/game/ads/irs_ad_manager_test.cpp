// The mediation manager against a fake mediation SDK: its start, the SDK
// start and the formats it loads, handlers attached once, and every event's
// actions and lines.
#include "game/ads/irs_ad_manager.h"

#include <vector>

#include "ads_fixture.h"
#include "game/navigation/scence_loader.h"

namespace wrapline {
namespace {

using testing::AdsTest;
using Lines = std::vector<std::string>;
using E = MediationEvent;

// Fires mediation events at the manager through a fake SDK and reads the outcome from the log. A
// test brings up a hub and its manager, takes a mark, fires an event and compares what was written
// after the mark: asked() gives the requests made to the ad networks, lines() the lines that hold
// a text. Setup calls such as InterInit() load an ad themselves, so the mark has to come after
// them wherever only the event's own requests should count. Events that report an error get their
// code and description from the small helper at the top.
MediationEventData failure(int code, const std::string& description) {
    MediationEventData d;
    d.error = AdError{code, description};
    return d;
}

class IrsAdManagerTest : public AdsTest {
protected:
    // The hub with its manager; the manager's first frame already run.
    IrsAdManager& started(const std::string& ads = "3", const std::string& preload = "true") {
        // The hub is kept so that a test can change its switches later. The frame after it runs
        // the manager's start, so a mark taken once this returns leaves the start's lines out.
        hub_ = &add_hub(ads, preload);
        rt.run_frames(1);
        return mediation();
    }
    AdManager& hub() const { return *hub_; }

    // Set only by started(). The tests that open scenes instead get their manager from mediation()
    // and must not call hub(), which would dereference null. The loops that use remove_hub() call
    // started() again before they touch the hub.
    AdManager* hub_ = nullptr;
};

TEST_F(IrsAdManagerTest, TheFirstManagerIsTheSingletonAndKeepsItsObject) {
    IrsAdManager& first = started();
    GameObject& other = rt.world().create_object("Other");
    IrsAdManager& later = other.add_component<IrsAdManager>();
    EXPECT_EQ(IrsAdManager::Instance.get(), &first);
    EXPECT_TRUE(first.object().keep_alive());
    // The later manager does not replace the instance, yet its object is kept alive too: keeping
    // the object does not depend on being the singleton.
    EXPECT_TRUE(later.object().keep_alive());
}

TEST_F(IrsAdManagerTest, BeforeItsFirstFrameItChecksTheIntegrationAndStartsOnlyTheGoogleSdk) {
    // Taken before started(), unlike in most tests here, because the lines of the manager's start
    // are what is compared.
    const size_t mark = log_end();
    IrsAdManager& irs = started();
    EXPECT_EQ(lines("", mark), (Lines{"zovil-script: validating the integration", "mediation: validate_integration",
                                      "zovil-script: zovil version7.2.1", "zovil-script: starting the Google ad SDK",
                                      "google sdk: initialize"}));
    // A second manager hands the Google SDK the same completion.
    rt.world().create_object("Other").add_component<IrsAdManager>();
    rt.run_frames(1);
    ASSERT_EQ(google_sdk->completions.size(), 2u);
    EXPECT_NE(google_sdk->completions[0], nullptr);
    EXPECT_EQ(google_sdk->completions[0], google_sdk->completions[1]);
    // Starting the Google SDK needs no mediation key: the key stays empty until InvokeSdk() hands
    // one over.
    EXPECT_EQ(irs.AppKey, "");
}

TEST_F(IrsAdManagerTest, TheSdkStartsWithTheKeyAndItsCompletionLoadsTheFormatsTheSwitchesChoose) {
    struct Case {
        const char* preload;
        const char* ads;
        Lines loads;
    };
    const std::string inter = "mediation: load_interstitial", video = "mediation: load_rewarded_video",
                      banner = "mediation: load_banner SMART bottom", display = "mediation: display_banner";
    // The rewarded video loads in every row. The interstitial is added only when PreLoad is
    // "true", and the banner pair only for "3" and "4". So "false" with "4" skips the interstitial
    // and gives video, banner, display, while two empty switches leave the video alone.
    const Case cases[] = {
        {"true", "1", {inter, video}},
        {"true", "3", {inter, video, banner, display}},
        {"false", "4", {video, banner, display}},
        {"true", "5", {inter, video}},
        {"false", "6", {video}},
        {"", "", {video}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("PreLoad '") + c.preload + "', AdsPerameter '" + c.ads + "'");
        IrsAdManager& irs = started(c.ads, c.preload);
        size_t mark = log_end();
        irs.InvokeSdk("app-key-1");
        EXPECT_EQ(irs.AppKey, "app-key-1");
        // The start by itself loads nothing: init is the only request, and the loads wait for the
        // completion event fired below.
        EXPECT_EQ(asked(mark), Lines{"mediation: init app-key-1"});
        mark = log_end();
        sdk->fire(E::InitializationCompleted);
        EXPECT_EQ(asked(mark), c.loads);
        // Each row needs its own hub and manager, so the old hub goes before started() builds the
        // next.
        remove_hub();
    }
}

TEST_F(IrsAdManagerTest, EachHandlerIsAttachedOnceAndARepeatedInitOnlyRepeatsTheLoad) {
    IrsAdManager& irs = started();
    const size_t mark = log_end();
    for (int i = 0; i < 3; ++i) {
        irs.InterInit();
        irs.RewardInit();
        irs.BannerInit();
    }
    // Walks the enum by number, so it relies on the interstitial, rewarded and banner events lying
    // in one unbroken run between these two. An event added inside that run must be attached by
    // one of the three init methods, or this check fails for it.
    for (int e = int(E::InterstitialReady); e <= int(E::BannerLeftApplication); ++e)
        EXPECT_EQ(sdk->attached(E(e)), 1u) << "event " << e;
    // Three rounds give three loads of each format although each handler was attached once: the
    // guard covers the attaching and not the request.
    EXPECT_EQ(lines("mediation: load_interstitial", mark).size(), 3u);
    EXPECT_EQ(lines("mediation: load_rewarded_video", mark).size(), 3u);
    EXPECT_EQ(lines("mediation: load_banner", mark).size(), 3u);
    EXPECT_EQ(lines("mediation: display_banner", mark).size(), 3u);
}

TEST_F(IrsAdManagerTest, TenClosedRewardedVideosEachReachTheHandlerOnceAndLoadOnce) {
    IrsAdManager& irs = started();
    irs.RewardInit();
    const size_t mark = log_end();
    // No show is needed in between, since the close event alone triggers the next load. Were the
    // handler attached again on each load, the line count would grow past ten.
    for (int i = 0; i < 10; ++i) sdk->fire(E::RewardedVideoClosed);
    EXPECT_EQ(lines("zovil-script: I got RewardedVideoAdClosedEvent", mark).size(), 10u);
    EXPECT_EQ(lines("mediation: load_rewarded_video", mark).size(), 10u);
    EXPECT_EQ(sdk->attached(E::RewardedVideoClosed), 1u);
    EXPECT_EQ(sdk->attached(E::RewardedVideoRewarded), 1u);
}

TEST_F(IrsAdManagerTest, InterstitialReadyHidesTheOverlayShowsAtOnceWithPostLoadAndMarksReady) {
    for (const char* postload : {"true", "false", ""}) {
        SCOPED_TRACE(std::string("PostLoad '") + postload + "'");
        // PreLoad is "false" here, and InterInit() still makes its own load request. That happens
        // before the mark, so the comparison sees only what the ready event asks for.
        IrsAdManager& irs = started("3", "false");
        hub().PostLoad = postload;
        irs.InterInit();
        // Switched on by hand, so that finding it off afterwards proves the event hid it.
        hub().OnLoadeAdsObject->set_active(true);
        const size_t mark = log_end();
        sdk->fire(E::InterstitialReady);
        EXPECT_FALSE(hub().OnLoadeAdsObject->active_self());
        // Only the exact text "true" shows the ad at once; "false" and an empty switch both leave
        // it waiting. Readiness is set in all three cases, even when the ad has already been asked
        // to show.
        EXPECT_EQ(asked(mark), std::string(postload) == "true" ? Lines{"mediation: show_interstitial"} : Lines{});
        EXPECT_TRUE(irs.initInter);
        EXPECT_EQ(lines("zovil-script: I got InterstitialAdReadyEvent", mark).size(), 1u);
        remove_hub();
    }
}

TEST_F(IrsAdManagerTest, AnInterstitialLoadFailureOnlineHandsOverToTheFirstGoogleSet) {
    IrsAdManager& irs = started();
    irs.InterInit();
    // Set by hand, so that the false checked below is the failure's doing and not simply the
    // starting value.
    irs.initInter = true;
    hub().OnLoadeAdsObject->set_active(true);
    const size_t mark = log_end();
    sdk->fire(E::InterstitialLoadFailed, failure(509, "No ads to show"));
    EXPECT_FALSE(overlay_shown());
    EXPECT_FALSE(irs.initInter);
    // The request goes to the first Google set alone; mediation is not asked again from this
    // handler. Its own next load comes through RetryInterstitial().
    EXPECT_EQ(asked(mark), Lines{"google1: RequestInterstitial"});
    EXPECT_EQ(lines("zovil-script: I got InterstitialAdLoadFailedEvent", mark),
              Lines{"zovil-script: I got InterstitialAdLoadFailedEvent, code: 509, description : No ads to show"});
}

TEST_F(IrsAdManagerTest, TheRingsHandOverAfterAFailedLoadWaitsAndAReadyAdEndsTheWait) {
    IrsAdManager& irs = started();
    irs.InterInit();
    sdk->fire(E::InterstitialLoadFailed, failure(509, "No ads to show"));
    const size_t mark = log_end();
    // The wait grows with the failures since the last ready ad: one failure gives 1 s, a second
    // one 2 s.
    irs.RetryInterstitial();
    EXPECT_EQ(lines("zovil-script: interstitial retry in 1 s", mark).size(), 1u);
    // Counted over the whole log and not from the mark, so the later checks compare against this
    // number plus one.
    const size_t loads = lines("mediation: load_interstitial").size();
    // 0.9 s stays short of the 1 s wait and the next 0.2 s passes it, which pins the retry between
    // 0.9 and 1.1 s.
    rt.run_seconds(0.9);
    EXPECT_EQ(lines("mediation: load_interstitial").size(), loads);
    rt.run_seconds(0.2);
    EXPECT_EQ(lines("mediation: load_interstitial").size(), loads + 1);
    sdk->fire(E::InterstitialLoadFailed, failure(509, "No ads to show"));
    irs.RetryInterstitial();
    EXPECT_EQ(lines("zovil-script: interstitial retry in 2 s", mark).size(), 1u);
    // The ready ad resets the wait but does not cancel the retry already scheduled for 2 s. That
    // one has to run out before the next count is taken, or it could be mistaken for the immediate
    // load.
    sdk->fire(E::InterstitialReady);
    rt.run_seconds(2.1);  // the waiting retry still goes
    const size_t after_ready = lines("mediation: load_interstitial").size();
    irs.RetryInterstitial();
    // No frame runs between the call and this check, so with no failure outstanding the load is
    // requested at once and without a timer.
    EXPECT_EQ(lines("mediation: load_interstitial").size(), after_ready + 1);
}

TEST_F(IrsAdManagerTest, AnInterstitialLoadFailureOfflineChangesNothingButTheOverlay) {
    IrsAdManager& irs = started();
    irs.InterInit();
    rt.set_online(false);
    // Both values are tried, since with one alone a handler that always sets that value would pass
    // as leaving it unchanged.
    for (bool ready : {true, false}) {
        irs.initInter = ready;
        hub().OnLoadeAdsObject->set_active(true);
        const size_t mark = log_end();
        sdk->fire(E::InterstitialLoadFailed, failure(520, "No internet connection"));
        EXPECT_EQ(irs.initInter, ready);
        EXPECT_FALSE(overlay_shown());
        EXPECT_TRUE(asked(mark).empty());
        // Offline, the internet line takes the place of the hand-over to Google, which could not
        // load anything either.
        EXPECT_EQ(lines("Error. Check internet connection!", mark).size(), 1u);
    }
}

TEST_F(IrsAdManagerTest, AShowFailureClearsReadinessAndLoadsFromThisNetworkAgain) {
    IrsAdManager& irs = started();
    irs.InterInit();
    irs.initInter = true;
    const size_t mark = log_end();
    sdk->fire(E::InterstitialShowFailed, failure(1036, "Showing another ad"));
    EXPECT_FALSE(irs.initInter);
    // A show failure stays with mediation, whereas a load failure hands over to the first Google
    // set.
    EXPECT_EQ(asked(mark), Lines{"mediation: load_interstitial"});
    EXPECT_EQ(lines("ShowFailedEvent", mark),
              Lines{"zovil-script: I got InterstitialAdShowFailedEvent, code :  1036, description : Showing another ad"});
}

TEST_F(IrsAdManagerTest, AClosedInterstitialStartsTheNextLoadOnlyWhenPreloading) {
    struct Case {
        const char* preload;
        const char* ads;
        const char* asked;
    };
    // With PreLoad "true", AdsPerameter "1" and "2" send the next request to the first Google set,
    // while "3" and an empty value keep it with mediation. With PreLoad "false" nothing is
    // requested; a null in the last column means that.
    const Case cases[] = {
        {"true", "1", "google1: RequestInterstitial"}, {"true", "2", "google1: RequestInterstitial"},
        {"true", "3", "mediation: load_interstitial"}, {"true", "", "mediation: load_interstitial"},
        {"false", "1", nullptr},                       {"false", "3", nullptr},
    };
    IrsAdManager& irs = started();
    irs.InterInit();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("PreLoad ") + c.preload + ", AdsPerameter '" + c.ads + "'");
        // One manager serves all rows: the close handler reads the switches when the event
        // arrives, so changing them on the live hub is enough.
        hub().PreLoad = c.preload;
        hub().AdsPerameter = c.ads;
        irs.initInter = true;
        const size_t mark = log_end();
        sdk->fire(E::InterstitialClosed);
        EXPECT_EQ(asked(mark), c.asked ? Lines{c.asked} : Lines{});
        // Closing leaves the readiness flag as it was; in these tests it is the load and show
        // failures that clear it.
        EXPECT_TRUE(irs.initInter);
        EXPECT_EQ(lines("zovil-script: I got InterstitialAdClosedEvent", mark).size(), 1u);
    }
}

TEST_F(IrsAdManagerTest, TheOtherInterstitialEventsOnlyWriteTheirLines) {
    IrsAdManager& irs = started();
    irs.InterInit();
    const size_t mark = log_end();
    sdk->fire(E::InterstitialOpened);
    sdk->fire(E::InterstitialShowSucceeded);
    sdk->fire(E::InterstitialClicked);
    EXPECT_EQ(lines("zovil-script: I got", mark),
              (Lines{"zovil-script: I got InterstitialAdOpenedEvent", "zovil-script: I got InterstitialAdShowSucceededEvent",
                     "zovil-script: I got InterstitialAdClickedEvent"}));
    // The lines are all these three events cause: no load and no show follows, whatever the
    // switches say at the time.
    EXPECT_TRUE(asked(mark).empty());
}

TEST_F(IrsAdManagerTest, ShowInstAsksTheSdkEachTime) {
    IrsAdManager& irs = started();
    size_t mark = log_end();
    irs.ShowInst();
    EXPECT_TRUE(asked(mark).empty());
    EXPECT_EQ(lines("zovil-script: no interstitial is ready", mark).size(), 1u);
    // The readiness ShowInst() goes by is the SDK's own answer, not the manager's initInter flag,
    // which this test leaves alone.
    sdk->interstitial_ready = true;
    mark = log_end();
    irs.ShowInst();
    EXPECT_EQ(asked(mark), Lines{"mediation: show_interstitial"});
}

TEST_F(IrsAdManagerTest, ShowVideoAdsRecordsTheKindOnlyWhenAVideoIsShown) {
    IrsAdManager& irs = started();
    // An earlier kind is put in place so that a refused show can be seen to leave it untouched.
    // Recording the new kind anyway would let a later reward grant something no video was shown
    // for.
    irs.RewardType = "Coins";
    size_t mark = log_end();
    irs.ShowVideoAds("SkipLevel");
    EXPECT_TRUE(asked(mark).empty());
    EXPECT_EQ(irs.RewardType, "Coins");
    EXPECT_EQ(lines("zovil-script: no rewarded video is available", mark).size(), 1u);
    sdk->video_available = true;
    mark = log_end();
    irs.ShowVideoAds("SkipLevel");
    EXPECT_EQ(asked(mark), Lines{"mediation: show_rewarded_video"});
    EXPECT_EQ(irs.RewardType, "SkipLevel");
}

// The loading scene's hub, then a level with a loader: the reward moves the
// player on by one level, once.
TEST_F(IrsAdManagerTest, ASkipLevelRewardAdvancesOneLevelOnce) {
    // The hub comes from the first scene and survives into the level, whose loader carries out the
    // step. The frame after both lets the start methods run before the manager is used.
    open(0);
    open(1);
    rt.run_frames(1);
    IrsAdManager& irs = mediation();
    irs.RewardInit();
    sdk->video_available = true;
    irs.ShowVideoAds("SkipLevel");
    MediationEventData reward;
    reward.placement = MediationPlacement{"coins", 5};
    const size_t mark = log_end();
    sdk->fire(E::RewardedVideoRewarded, reward);
    EXPECT_EQ(irs.RewardType, "");
    EXPECT_EQ(lines("zovil-script: I got RewardedVideoAdRewardedEvent", mark),
              Lines{"zovil-script: I got RewardedVideoAdRewardedEvent, amount = 5 name = coins"});
    // The kind was cleared by the first reward, so this repeat finds nothing to grant, and neither
    // does the close after it.
    sdk->fire(E::RewardedVideoRewarded, reward);
    sdk->fire(E::RewardedVideoClosed);
    rt.run_frames(1);
    EXPECT_EQ(rt.scenes().active_index(), 2);
    rt.run_frames(2);
    EXPECT_EQ(rt.scenes().active_index(), 2);
    // Two opens by the test and one load by the reward: 0, 1, then 2. A second grant would make it
    // four loads.
    EXPECT_EQ(rt.scenes().loads(), 3);
}

TEST_F(IrsAdManagerTest, ARewardOfAnyOtherKindGrantsNothingAndClearsTheKind) {
    open(0);
    open(1);
    rt.run_frames(1);
    IrsAdManager& irs = mediation();
    irs.RewardInit();
    // The kind is compared exactly, so "skiplevel" in lower case grants no more than "Coins" or an
    // empty kind does.
    for (const char* kind : {"", "Coins", "skiplevel"}) {
        SCOPED_TRACE(std::string("RewardType '") + kind + "'");
        irs.RewardType = kind;
        // Fired without a placement filled in, so the handler also has to cope with default event
        // data.
        sdk->fire(E::RewardedVideoRewarded);
        EXPECT_EQ(irs.RewardType, "");
        EXPECT_FALSE(rt.scenes().load_pending());
    }
    // Closed without a reward: the kind waits for the next show to overwrite it.
    irs.RewardType = "SkipLevel";
    sdk->fire(E::RewardedVideoClosed);
    EXPECT_EQ(irs.RewardType, "SkipLevel");
}

TEST_F(IrsAdManagerTest, RewardedFailuresLoadAgainOrHandOverToTheFirstGoogleSet) {
    IrsAdManager& irs = started();
    irs.RewardInit();
    irs.IrsRewad = true;
    size_t mark = log_end();
    sdk->fire(E::RewardedVideoShowFailed, failure(1023, "No ads to show"));
    EXPECT_FALSE(irs.IrsRewad);
    // As with interstitials, a failed show reloads from mediation, while the failed load further
    // down goes to the first Google set.
    EXPECT_EQ(asked(mark), Lines{"mediation: load_rewarded_video"});
    EXPECT_EQ(lines("zovil-script: I got RewardedVideoAdShowFailedEvent", mark),
              Lines{"zovil-script: I got RewardedVideoAdShowFailedEvent, code :  1023, description : No ads to show"});

    irs.IrsRewad = true;
    irs.RewardType = "SkipLevel";
    mark = log_end();
    sdk->fire(E::RewardedVideoLoadFailed, failure(510, "Load failed"));
    EXPECT_FALSE(irs.IrsRewad);
    EXPECT_EQ(asked(mark), Lines{"google1: RequestRewardBasedVideo"});
    EXPECT_EQ(testing::StandInGoogle1::instance->RewardType, "");  // the kind is not handed over
    EXPECT_EQ(lines("510", mark).size(), 1u);
}

TEST_F(IrsAdManagerTest, TheOtherRewardedEventsWriteTheirLinesAndKeepTheAvailability) {
    IrsAdManager& irs = started();
    irs.RewardInit();
    MediationEventData clicked;
    clicked.placement = MediationPlacement{"coins", 1};
    // The second one keeps its default, which has to mean unavailable for the False line expected
    // below.
    MediationEventData yes, no;
    yes.available = true;
    const size_t mark = log_end();
    sdk->fire(E::RewardedVideoOpened);
    sdk->fire(E::RewardedVideoStarted);
    sdk->fire(E::RewardedVideoEnded);
    sdk->fire(E::RewardedVideoClicked, clicked);
    sdk->fire(E::RewardedVideoAvailabilityChanged, yes);
    EXPECT_TRUE(irs.rewardedVideoAvailability);
    sdk->fire(E::RewardedVideoAvailabilityChanged, no);
    EXPECT_FALSE(irs.rewardedVideoAvailability);
    sdk->fire(E::RewardedVideoReady);
    EXPECT_EQ(lines("zovil-script: I got", mark),
              (Lines{"zovil-script: I got RewardedVideoAdOpenedEvent", "zovil-script: I got RewardedVideoAdStartedEvent",
                     "zovil-script: I got RewardedVideoAdEndedEvent",
                     "zovil-script: I got RewardedVideoAdClickedEvent, name = coins",
                     "zovil-script: I got RewardedVideoAvailabilityChangedEvent, value = True",
                     "zovil-script: I got RewardedVideoAvailabilityChangedEvent, value = False",
                     "zovil-script: I got RewardedVideoIsReady"}));
    // Even the loss of availability requests nothing: the handler only records the value and
    // writes its line.
    EXPECT_TRUE(asked(mark).empty());
}

TEST_F(IrsAdManagerTest, ABannerLoadFailureFallsBackToTheFirstGoogleSetOnlyForThreeAndSix) {
    IrsAdManager& irs = started();
    irs.BannerInit();
    for (const char* ads : {"1", "2", "3", "4", "5", "6", "7", ""}) {
        SCOPED_TRACE(std::string("AdsPerameter '") + ads + "'");
        hub().AdsPerameter = ads;
        const size_t mark = log_end();
        sdk->fire(E::BannerLoadFailed, failure(606, "No fill"));
        // All other values, the empty one included, write the failure line and stop there. The
        // list runs past "6" and includes "" to show that neither counts as a fallback.
        const bool falls_back = std::string(ads) == "3" || std::string(ads) == "6";
        EXPECT_EQ(asked(mark), falls_back ? Lines{"google1: RequestBottomBanner"} : Lines{});
        EXPECT_EQ(lines("zovil-script: I got BannerAdLoadFailedEvent", mark),
                  Lines{"zovil-script: I got BannerAdLoadFailedEvent, code: 606, description : No fill"});
    }
}

TEST_F(IrsAdManagerTest, ALoadedBannerRequestsTheNextAndTheOtherBannerEventsOnlyWriteLines) {
    IrsAdManager& irs = started();
    irs.BannerInit();
    const size_t mark = log_end();
    sdk->fire(E::BannerLoaded);
    sdk->fire(E::BannerClicked);
    sdk->fire(E::BannerScreenPresented);
    sdk->fire(E::BannerScreenDismissed);
    sdk->fire(E::BannerLeftApplication);
    // Of the five events only the first asks for anything: one more load and no display request.
    // The whole log since the mark is compared, so any extra line would fail the test.
    EXPECT_EQ(lines("", mark), (Lines{"Banner Ad Loaded", "zovil-script: loadBannerButtonClicked",
                                      "mediation: load_banner SMART bottom", "zovil-script: I got BannerAdClickedEvent",
                                      "zovil-script: I got BannerAdScreenPresentedEvent",
                                      "zovil-script: I got BannerAdScreenDismissedEvent",
                                      "zovil-script: I got BannerAdLeftApplicationEvent"}));
}

TEST_F(IrsAdManagerTest, BannerButtonsAndTheQuitHook) {
    IrsAdManager& irs = started();
    size_t mark = log_end();
    irs.HideBanner();
    irs.DestroyBanner();
    // Hiding keeps the banner and asks for nothing more. Destroying it requests the next one
    // straight away, which is why a load follows the destroy.
    EXPECT_EQ(lines("", mark), (Lines{"zovil-script: HIdeBannerButtonClicked", "mediation: hide_banner",
                                      "zovil-script: DestroyBannerButtonClicked", "mediation: destroy_banner",
                                      "mediation: load_banner SMART bottom"}));
    mark = log_end();
    rt.quit();
    // On quitting, the banner is destroyed without the reload that DestroyBanner() adds.
    EXPECT_EQ(asked(mark), Lines{"mediation: destroy_banner"});
}

TEST_F(IrsAdManagerTest, HandlersOfAGoneManagerDoNothing) {
    IrsAdManager& irs = started();
    irs.InterInit();
    rt.world().destroy(irs.object());
    // Lets the destruction take effect before the events are fired.
    rt.run_frames(1);
    const size_t mark = log_end();
    sdk->fire(E::InterstitialLoadFailed, failure(509, "No ads"));
    sdk->fire(E::InterstitialReady);
    // An unchanged end of the log means that not even the handlers' own lines were written, so
    // each handler has to check that its manager still exists before doing anything.
    EXPECT_EQ(log_end(), mark);
}

}  // namespace
}  // namespace wrapline
