// The simulated Google ad SDK behaves as the real one: single-use full-screen
// ads, the real event order, failures with codes, app-open expiry, the two
// unit sets told apart by unit id, every answer at the frame its delay fixes.
#include "platform/simulated_ads/simulated_google_ads.h"

#include <gtest/gtest.h>

#include "engine/sdk/silent_sdks.h"
#include "sim_ads_fixture.h"

namespace wrapline {
namespace {

using testing::EventRecorder;
using testing::logged;
using testing::sim_ads_options;
using K = AdAnswer::Kind;
using Strings = std::vector<std::string>;

const AdKey kInter1{AdNetwork::Google1, AdFormat::Interstitial};
const AdKey kReward1{AdNetwork::Google1, AdFormat::Rewarded};
const AdKey kAppOpen1{AdNetwork::Google1, AdFormat::AppOpen};
const AdKey kBanner1{AdNetwork::Google1, AdFormat::Banner};

// Drives the SDK by script: a test asks for something, runs frames and reads the recorded lines.
// Requests made between two frames show up with the number of the following frame at the earliest.
class GoogleSim : public ::testing::Test {
protected:
    // A runtime with the SDK answering as `plan` says; with `timing`, also
    // the screen its full-screen ads show on.
    void make(std::map<AdKey, std::vector<AdAnswer>> plan, std::optional<FullScreenTiming> timing = std::nullopt,
              std::vector<std::string> second_set = {}) {
        // The recorder holds a reference to the runtime, so it goes first. Tests call make() more
        // than once, and each call starts again at frame 0 with an empty record.
        events.reset();
        rt.reset();  // one runtime at a time
        rt = std::make_unique<Runtime>(sim_ads_options());
        // Without this subsystem a full-screen ad ends only when the test calls
        // close_full_screen(). With it, the timing or the player's close does that.
        if (timing) rt->add_subsystem<AdScreen>(*timing);
        SimulatedGoogleSetup setup;
        setup.plan = AdPlan::scripted(std::move(plan));
        setup.second_set_units = std::move(second_set);
        // Read through `this` at each call, so a test ages ads by assigning `now`, and running
        // frames does not move it.
        setup.clock = [this] { return now; };
        rt->set_google_ads(std::make_unique<SimulatedGoogleAdSdk>(*rt, std::move(setup)));
        // The cast holds because the object was put there one line above. The runtime owns it, so
        // the pointer is good only until the next make() or set_google_ads().
        sdk = static_cast<SimulatedGoogleAdSdk*>(&rt->google_ads());
        events = std::make_unique<EventRecorder>(*rt);
    }
    // Attaches the recorder before the caller can load the ad, so the load's answer is recorded
    // too.
    AdObject interstitial(const std::string& unit = "u1") {
        AdObject ad = sdk->create_interstitial(unit);
        events->listen(*sdk, ad, "inter");
        return ad;
    }
    AdObject rewarded() {
        AdObject ad = sdk->create_rewarded("u1");
        events->listen(*sdk, ad, "reward");
        return ad;
    }

    double now = 0;  // the clock app-open ads age by
    std::unique_ptr<Runtime> rt;
    SimulatedGoogleAdSdk* sdk = nullptr;
    std::unique_ptr<EventRecorder> events;
};

TEST_F(GoogleSim, AnAnswerComesFromTheSdkThreadAtTheFrameItsDelayFixes) {
    make({{kInter1, {{K::Fill, 0.5}}}});
    AdObject ad = interstitial();
    sdk->load(ad);  // at frame 0, game time 0
    // At 60 frames a second a delay of 0.5 seconds is 30 frames. After 29 of them nothing may have
    // arrived, which pins the answer to one exact frame.
    rt->run_frames(29);
    EXPECT_TRUE(events->lines.empty());
    EXPECT_FALSE(sdk->is_loaded(ad));
    rt->frame();  // frame 30: game time 0.5
    EXPECT_EQ(events->take(), Strings{"inter.Loaded@30"});
    EXPECT_TRUE(sdk->is_loaded(ad));
    EXPECT_FALSE(events->off_main_thread);
    EXPECT_TRUE(logged(rt->log(), "[ads] google1.interstitial loaded"));
}

// The failure has no delay, yet load() must return before any handler runs. Asked for after frame
// 1, it is delivered in frame 2, so callers can rely on never being called back from inside
// load().
TEST_F(GoogleSim, EvenAnAnswerDueAtOnceWaitsForTheNextFrame) {
    make({{kInter1, {{K::Fail, 0, 3}}}});
    AdObject ad = interstitial();
    rt->frame();
    sdk->load(ad);  // after frame 1
    EXPECT_TRUE(events->lines.empty());
    rt->frame();
    EXPECT_EQ(events->take(), Strings{"inter.FailedToLoad(Code: 3, Message: No fill.)@2"});
}

// Codes 0 to 3 have messages of their own, and 17 stands for a code without one, which gets the
// general text. Each case builds a new runtime, so its answer is always at frame 1.
TEST_F(GoogleSim, FailuresCarryTheCodeAndTheSdksMessage) {
    struct Case { int code; const char* message; } cases[] = {
        {0, "Internal error."}, {1, "Invalid request."}, {2, "Network error."}, {3, "No fill."}, {17, "Request failed."}};
    for (const Case& c : cases) {
        make({{kInter1, {{K::Fail, 0, c.code}}}});
        sdk->load(interstitial());
        rt->frame();
        EXPECT_EQ(events->take(), Strings{"inter.FailedToLoad(Code: " + std::to_string(c.code) + ", Message: " + c.message + ")@1"});
    }
}

TEST_F(GoogleSim, ALoadThatNeverAnswersHoldsUpNoFrame) {
    make({{kInter1, {{K::None}}}});
    AdObject ad = interstitial();
    sdk->load(ad);
    // At 60 frames a second this runs 300 frames. An answer of None has to leave the request
    // pending without an event and without a "no answer" line in the log, since silence is what
    // the plan asked for.
    rt->run_seconds(5);
    EXPECT_TRUE(events->lines.empty());
    EXPECT_FALSE(sdk->is_loaded(ad));
    EXPECT_FALSE(logged(rt->log(), "no answer"));
    // A key no line names does the same.
    AdObject other = sdk->create_rewarded("u1");
    sdk->load(other);
    rt->run_seconds(1);
    EXPECT_FALSE(sdk->is_loaded(other));
}

TEST_F(GoogleSim, OfflineLoadsFailWithTheNetworkErrorAndLeaveThePlanAlone) {
    make({{kInter1, {{K::Fill, 0.1}}}});
    rt->set_online(false);
    sdk->load(interstitial());
    // The failure comes at frame 1, although the plan's fill would have taken 0.1 seconds, or 6
    // frames: being offline is decided before the plan is asked.
    rt->frame();
    EXPECT_EQ(events->take(), Strings{"inter.FailedToLoad(Code: 2, Message: Network error.)@1"});
    rt->set_online(true);
    AdObject ad = interstitial();
    sdk->load(ad);
    rt->run_seconds(0.2);
    EXPECT_TRUE(sdk->is_loaded(ad));  // the plan's first answer was still there
}

// Both objects share a unit id, so this shows that state and handlers belong to the object and not
// to the unit. Only b is loaded, its 0.1 seconds ending at frame 6, and a neither hears of it nor
// becomes ready.
TEST_F(GoogleSim, EachRequestIsANewAdObjectWithHandlersOfItsOwn) {
    make({{kInter1, {{K::Fill, 0.1}}}});
    AdObject a = sdk->create_interstitial("u1");
    AdObject b = sdk->create_interstitial("u1");
    EXPECT_NE(a, b);
    events->listen(*sdk, a, "a");
    events->listen(*sdk, b, "b");
    sdk->load(b);
    rt->run_seconds(0.2);
    EXPECT_EQ(events->take(), Strings{"b.Loaded@6"});
    EXPECT_FALSE(sdk->is_loaded(a));
}

TEST_F(GoogleSim, ALoadWhileOneIsInFlightFailsAtOnceAndTheFirstStillLoads) {
    make({{kInter1, {{K::Fill, 0.5}}}});
    AdObject ad = interstitial();
    sdk->load(ad);
    rt->frame();
    // This second request fails on its own at the next frame and must not cancel or restart the
    // first. The first was made at frame 0, so its answer stays due at frame 30; had it been
    // restarted after frame 1, it would come at 31.
    sdk->load(ad);
    rt->frame();
    EXPECT_EQ(events->take(), Strings{"inter.FailedToLoad(Code: 0, Message: An ad is already loading.)@2"});
    rt->run_seconds(0.5);
    EXPECT_EQ(events->take(), Strings{"inter.Loaded@30"});
}

TEST_F(GoogleSim, AFullScreenAdIsUsedUpByItsShow) {
    make({{kInter1, {{K::Fill, 0}}}});
    AdObject ad = interstitial();
    sdk->load(ad);
    rt->frame();
    ASSERT_TRUE(sdk->is_loaded(ad));
    sdk->show(ad);
    EXPECT_FALSE(sdk->is_loaded(ad));  // at once, not when it closes
    // The ad is spent by the first show() even though its opening has not been delivered yet, so
    // this call fails. Both outcomes arrive in frame 2, in the order of the calls.
    sdk->show(ad);
    rt->frame();
    sdk->close_full_screen();
    rt->frame();
    sdk->show(ad);
    rt->frame();
    EXPECT_EQ(events->take(), (Strings{"inter.Loaded@1", "inter.Opening@2", "inter.ImpressionRecorded@2",
                                       "inter.FailedToShow(Code: 1, Message: The ad has already been used.)@2",
                                       "inter.Closed@3",
                                       "inter.FailedToShow(Code: 1, Message: The ad has already been used.)@4"}));
    // Nor does it load again: a new request is a new object.
    sdk->load(ad);
    rt->frame();
    EXPECT_EQ(events->take(), Strings{"inter.FailedToLoad(Code: 1, Message: The ad object has already been loaded.)@5"});
}

// Showing before any load and showing while a load is pending give the same code, 2, unlike the
// code 1 of a used ad. Both are queued before the first frame and so arrive together in it.
TEST_F(GoogleSim, ShowingAnAdThatIsNotLoadedFails) {
    make({{kInter1, {{K::None}}}});
    AdObject ad = interstitial();
    sdk->show(ad);
    sdk->load(ad);
    sdk->show(ad);
    rt->frame();
    EXPECT_EQ(events->take(), (Strings{"inter.FailedToShow(Code: 2, Message: The ad is not ready.)@1",
                                       "inter.FailedToShow(Code: 2, Message: The ad is not ready.)@1"}));
}

TEST_F(GoogleSim, FullScreenEventsComeInTheRealOrderAndPauseTheGameMeanwhile) {
    make({{kReward1, {{K::Fill, 0}}}, {kAppOpen1, {{K::Fill, 0}}}});
    AdObject ad = rewarded();
    sdk->load(ad);
    rt->frame();
    sdk->show(ad);
    // The pause starts when the opening is delivered, not at the call to show(), and it lasts
    // through the reward until the close is delivered.
    EXPECT_FALSE(rt->paused());
    rt->frame();
    EXPECT_TRUE(rt->paused());
    EXPECT_TRUE(sdk->earn_full_screen());
    // The return value tells whether a reward was granted. The refused second call leaves no line,
    // so the list below holds a single EarnedReward.
    EXPECT_FALSE(sdk->earn_full_screen());  // one reward per showing
    rt->frame();
    EXPECT_TRUE(rt->paused());
    sdk->close_full_screen();
    rt->frame();
    EXPECT_FALSE(rt->paused());
    EXPECT_EQ(events->take(), (Strings{"reward.Loaded@1", "reward.Opening@2", "reward.ImpressionRecorded@2",
                                       "reward.EarnedReward@3", "reward.Closed@4"}));

    AdObject app_open;
    // App-open ads are handed over by the completion callback instead of being created first.
    // Handlers can only be attached there, which is why the list below has no line for the load.
    // The names differ as well: Presented and Dismissed where the rewarded ad had Opening and
    // Closed.
    sdk->load_app_open("u1", ScreenOrientation::Portrait, [&](AdObject a, const AdError* e) {
        ASSERT_FALSE(e);
        app_open = a;
        events->listen(*sdk, a, "open");
    });
    rt->frame();
    sdk->show(app_open);
    rt->frame();
    sdk->close_full_screen();
    rt->frame();
    EXPECT_EQ(events->take(), (Strings{"open.Presented@6", "open.ImpressionRecorded@6", "open.Paid(USD 1500)@6",
                                       "open.Dismissed@7"}));
}

TEST_F(GoogleSim, HandlersAttachedTwiceFireTwice) {
    make({{kReward1, {{K::Fill, 0}}}});
    AdObject ad = sdk->create_rewarded("u1");
    int rewards = 0;
    // on() adds a handler and does not replace the one before it. Code that attaches again for
    // each showing would thus count one reward twice, as the 2 below shows.
    for (int i = 0; i < 2; ++i) sdk->on(ad, GoogleAdEvent::EarnedReward, [&](const GoogleAdEventData&) { ++rewards; });
    sdk->load(ad);
    rt->frame();
    sdk->show(ad);
    rt->frame();
    sdk->earn_full_screen();
    rt->frame();
    EXPECT_EQ(rewards, 2);
}

TEST_F(GoogleSim, AppOpenAdsExpireFourHoursAfterTheyLoad) {
    make({{kAppOpen1, {{K::Fill, 0}, {K::Fail, 0, 3}}}});
    AdObject held;
    sdk->load_app_open("u1", ScreenOrientation::Portrait, [&](AdObject a, const AdError*) { held = a; });
    // The load was asked for at clock 0 but is answered at 100, and the four hours run from the
    // answer. One second before 100 + 14400 the ad is still loaded, though it is already 14499
    // seconds after the request. At exactly 14500 it has expired.
    now = 100;
    rt->frame();
    ASSERT_TRUE(held);
    events->listen(*sdk, held, "open");
    now = 100 + 4 * 3600 - 1;
    EXPECT_TRUE(sdk->is_loaded(held));
    EXPECT_EQ(sdk->state_of(kAppOpen1), AdState::Loaded);
    now = 100 + 4 * 3600;
    EXPECT_FALSE(sdk->is_loaded(held));
    EXPECT_EQ(sdk->state_of(kAppOpen1), AdState::None);
    sdk->show(held);
    rt->frame();
    EXPECT_EQ(events->take(), Strings{"open.FailedToPresent(Code: 2, Message: The ad has expired.)@2"});

    // A failed load completes with no ad and the error.
    std::string failure;
    // The plan's second line answers this load. The completion then gets an empty ad object and a
    // non-null error, while a successful load gets a null error, so callers must test before using
    // either.
    sdk->load_app_open("u1", ScreenOrientation::Portrait, [&](AdObject a, const AdError* e) {
        EXPECT_FALSE(a);
        failure = e ? e->text() : "no error";
    });
    rt->frame();
    EXPECT_EQ(failure, "Code: 3, Message: No fill.");
}

// The configuration is taken over when load() is called, not when the object is created: an object
// not yet loaded has none, and one already requested keeps what it had. Settings that must cover a
// request therefore have to be set before its load().
TEST_F(GoogleSim, TheRequestConfigurationAppliesToEveryLaterRequest) {
    make({{kInter1, {{K::None}}}});
    AdObject before = sdk->create_interstitial("u1");
    AdObject after = sdk->create_interstitial("u1");
    EXPECT_EQ(sdk->request_configuration_of(before), nullptr);
    sdk->load(before);
    sdk->set_request_configuration({true, "G"});
    sdk->load(after);  // made before the change, requested after it
    ASSERT_TRUE(sdk->request_configuration_of(after));
    EXPECT_FALSE(sdk->request_configuration_of(before)->child_directed);
    EXPECT_TRUE(sdk->request_configuration_of(after)->child_directed);
    EXPECT_EQ(sdk->request_configuration_of(after)->max_ad_content_rating, "G");
    EXPECT_TRUE(logged(rt->log(), "[ads] google request configuration: child-directed yes, max rating G"));
}

TEST_F(GoogleSim, InitialisationCompletesInALaterFrame) {
    make({});
    int done = 0;
    sdk->initialize([&] { ++done; });
    // The callback may not run inside initialize(), so code that needs the SDK ready has to wait
    // for it.
    EXPECT_EQ(done, 0);
    rt->frame();
    EXPECT_EQ(done, 1);
}

TEST_F(GoogleSim, TheSecondSetIsTheUnitIdsOfItsSlotsAndEveryOtherIdTheFirst) {
    const AdKey inter2{AdNetwork::Google2, AdFormat::Interstitial};
    const AdKey rect2{AdNetwork::Google2, AdFormat::Rectangle};
    // The list names the units of the second set, and an id outside it counts as the first. The
    // network found this way picks the plan's queue, so two interstitials can get different
    // answers here.
    make({{kInter1, {{K::None}}}, {inter2, {{K::Fill, 0}}}, {rect2, {{K::Fill, 0}}}}, std::nullopt,
         {"g2-inter", "g2-rect", ""});
    EXPECT_EQ(sdk->network_of("g2-inter"), AdNetwork::Google2);
    EXPECT_EQ(sdk->network_of("anything else"), AdNetwork::Google1);
    EXPECT_EQ(sdk->network_of(""), AdNetwork::Google1);  // an empty slot names no unit
    AdObject second = interstitial("g2-inter");
    AdObject first = interstitial("g1-inter");
    // A banner's size decides its format: the medium rectangle is answered from the Rectangle
    // queue. It goes straight to Shown once filled, while the interstitial stays at Loaded until
    // someone shows it.
    AdObject rectangle = sdk->create_banner("g2-rect", BannerSize::MediumRectangle, AdPosition::Center);
    for (AdObject ad : {second, first, rectangle}) sdk->load(ad);
    rt->frame();
    EXPECT_TRUE(sdk->is_loaded(second));
    EXPECT_FALSE(sdk->is_loaded(first));
    EXPECT_EQ(sdk->state_of(inter2), AdState::Loaded);
    EXPECT_EQ(sdk->state_of(kInter1), AdState::None);
    EXPECT_EQ(sdk->state_of(rect2), AdState::Shown);
    EXPECT_TRUE(logged(rt->log(), "[ads] google2.interstitial loaded"));
}

TEST_F(GoogleSim, ABannerShowsWhereItsPositionSaysUntilHiddenOrDestroyed) {
    make({{kBanner1, {{K::Fill, 0.2}}}}, FullScreenTiming{});
    // Found because make() was given a timing, which is what adds the screen.
    AdScreen& screen = *ad_screen_of(*rt);
    AdObject banner = sdk->create_banner("u1", BannerSize::Banner, AdPosition::Bottom);
    sdk->load(banner);
    EXPECT_TRUE(screen.banners().empty());  // nothing to show before it loads
    rt->run_seconds(0.2);
    ASSERT_EQ(screen.banners().size(), 1u);
    EXPECT_EQ(screen.banners()[0].width_dp, 320);
    EXPECT_EQ(screen.banners()[0].height_dp, 50);
    EXPECT_EQ(screen.banners()[0].position, AdPosition::Bottom);
    EXPECT_EQ(sdk->state_of(kBanner1), AdState::Shown);
    // This request is due 0.2 seconds later and is still pending when the banner is hidden and
    // then destroyed. Hiding keeps the ad, so the state falls back to Loaded; destroying drops it,
    // and the late answer must not bring it back.
    sdk->load(banner);  // a new ad for the view: the old one stays until it comes
    EXPECT_EQ(screen.banners().size(), 1u);
    sdk->hide_banner(banner);
    EXPECT_TRUE(screen.banners().empty());
    EXPECT_EQ(sdk->state_of(kBanner1), AdState::Loaded);
    sdk->destroy_banner(banner);
    rt->run_seconds(0.5);  // its answer finds nothing
    EXPECT_EQ(sdk->state_of(kBanner1), AdState::None);
    EXPECT_TRUE(logged(rt->log(), "[ads] google1.banner destroyed"));
}

TEST_F(GoogleSim, OneFullScreenAdAtATime) {
    make({{kInter1, {{K::Fill, 0}}}}, FullScreenTiming{});
    AdObject a = interstitial();
    AdObject b = interstitial();
    sdk->load(a);
    sdk->load(b);
    rt->frame();
    sdk->show(a);
    // Refused because a is already taking the screen. A refusal for this reason does not use the
    // ad up, so b is still loaded and can be shown later.
    sdk->show(b);
    rt->frame();
    EXPECT_TRUE(sdk->is_loaded(b));
    EXPECT_EQ(ad_screen_of(*rt)->full_screen()->key, kInter1);
    EXPECT_TRUE(logged(rt->log(), "show failed: Code: 3, Message: Another full-screen ad is on screen."));
}

TEST_F(GoogleSim, WithoutAScriptAFullScreenAdEndsAsTheScreenSays) {
    // Headless: closes by itself, a rewarded one earning first.
    make({{kReward1, {{K::Fill, 0}}}}, FullScreenTiming{std::nullopt, 3.0});
    AdObject ad = rewarded();
    sdk->load(ad);
    rt->frame();
    sdk->show(ad);  // after frame 1
    // Shown after frame 1, the ad runs for 3 seconds, or 180 frames: the reward comes at 181 and
    // the close one frame later. The extra 0.1 seconds leave room for that last frame.
    rt->run_seconds(3.1);
    EXPECT_EQ(events->take(), (Strings{"reward.Loaded@1", "reward.Opening@2", "reward.ImpressionRecorded@2",
                                       "reward.EarnedReward@181", "reward.Closed@182"}));
    EXPECT_EQ(ad_screen_of(*rt)->full_screen(), nullptr);

    // Window: the reward comes after the countdown, and only then may the player close it.
    make({{kReward1, {{K::Fill, 0}}}}, FullScreenTiming{5.0, std::nullopt});
    // Fetched again because make() replaced the runtime and the screen that belonged to it.
    AdScreen& screen = *ad_screen_of(*rt);
    AdObject shown = rewarded();
    sdk->load(shown);
    rt->frame();
    sdk->show(shown);
    // 294 frames bring the game to frame 295, short of the reward at 1 + 5 * 60 = 301. The next
    // 0.2 seconds, 12 frames, pass it.
    rt->run_seconds(4.9);
    EXPECT_FALSE(screen.closable(rt->time().time));
    rt->run_seconds(0.2);
    EXPECT_TRUE(screen.closable(rt->time().time));
    EXPECT_TRUE(screen.full_screen()->earned);
    EXPECT_TRUE(screen.close());
    rt->frame();
    Strings lines = events->take();
    // Guards the index below. The five lines are the load, the opening, the impression, the reward
    // and the close.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "reward.EarnedReward@301");
}

TEST_F(GoogleSim, AnswersStillOnTheirWayWhenTheSdkGoesAreDropped) {
    make({{kInter1, {{K::Fill, 0.5}}}});
    int heard = 0;
    AdObject ad = sdk->create_interstitial("u1");
    sdk->on(ad, GoogleAdEvent::Loaded, [&](const GoogleAdEventData&) { ++heard; });
    sdk->load(ad);
    // Replaces the SDK at frame 0, while its answer is not due until frame 30. `sdk` still points
    // at the old one, so from here on the test goes through the runtime alone.
    rt->set_google_ads(std::make_unique<SilentGoogleAdSdk>());
    // Runs to frame 60, well past the moment of the answer. The handler must stay silent, since it
    // refers to things that may be gone by then, and the dropped request must not be logged as
    // unanswered.
    rt->run_seconds(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(logged(rt->log(), "no answer"));
}

}  // namespace
}  // namespace wrapline
