// The ad policy hub: one copy for the run, its start, the interstitial pacing,
// the gate in both modes and the routing of rewarded requests.
#include "game/ads/ad_manager.h"

#include <optional>
#include <vector>

#include "ads_fixture.h"
#include "engine/build_settings.h"
#include "engine/singleton_call.h"

namespace wrapline {
namespace {

using testing::AdsTest;
using testing::StandInGoogle1;
using testing::StandInGoogle2;
using Lines = std::vector<std::string>;

// Adds nothing to AdsTest; TEST_F takes the suite's name from the fixture class.
class AdManagerTest : public AdsTest {};

TEST_F(AdManagerTest, TheLoadingScenesHubIsTheSingletonOwnsTheMediationManagerAndOutlivesSceneChanges) {
    open(0);
    AdManager* hub = AdManager::instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->object().name(), "Ads");
    IrsAdManager* irs = hub->irsAdManager.get();
    ASSERT_NE(irs, nullptr);
    EXPECT_EQ(&irs->object(), &hub->object());
    EXPECT_EQ(IrsAdManager::Instance.get(), irs);
    // A single listener: firing the action starts the mediation manager and nothing else.
    EXPECT_EQ(hub->InvokeSdkAction.names(), Lines{"InvokeIrs"});

    open(1);
    open(3);
    EXPECT_EQ(AdManager::instance.get(), hub);
    EXPECT_EQ(hub->irsAdManager.get(), irs);
    // The hub outlives the scenes, so its overlay reference has to lead to the object in the world
    // now, and that object must still be hidden.
    EXPECT_EQ(hub->OnLoadeAdsObject.get(), rt.world().find("Overlay"));
    EXPECT_FALSE(overlay_shown());
    EXPECT_NE(StandInGoogle1::instance.get(), nullptr);
}

TEST_F(AdManagerTest, ASecondHubDestroysItsOwnObjectAndItsMediationManagerNeverStarts) {
    open(0);
    rt.run_frames(1);
    AdManager* first = AdManager::instance.get();
    IrsAdManager* first_irs = IrsAdManager::Instance.get();

    open(2);  // a level that carries a hub of its own
    // Frames run so that the second hub's destruction is carried out and any start of its own
    // would show in the counts below.
    rt.run_frames(2);
    EXPECT_EQ(AdManager::instance.get(), first);
    EXPECT_EQ(IrsAdManager::Instance.get(), first_irs);
    int hubs = 0;
    // Counts objects in the world rather than trusting the singleton pointer, which would look
    // right even if the second hub had stayed.
    for (GameObject* o : rt.world().all_objects()) hubs += o->get_component<AdManager>() != nullptr;
    EXPECT_EQ(hubs, 1);
    EXPECT_EQ(first->AdsPerameter, "1");
    // The version line and the push app id each appear once, from the first hub's start. A second
    // entry would mean that the duplicate had started too.
    EXPECT_EQ(lines("zovil-script: zovil version").size(), 1u);
    EXPECT_EQ(push_sdk->app_ids.size(), 1u);
}

TEST_F(AdManagerTest, AHubGoingAwayCountsAsAbsentSoTheNextOneTakesOver) {
    AdManager& first = add_hub();
    // No frame runs between this and the new hub, so a hub already marked for destruction must
    // count as absent at once. Otherwise the second would take itself for a duplicate.
    rt.world().destroy(first.object());
    AdManager& second = rt.world().create_object("Ads again").add_component<AdManager>();
    EXPECT_EQ(AdManager::instance.get(), &second);
    // Gives a hub that wrongly saw itself as a duplicate the time to disappear before the lookup.
    rt.run_frames(1);
    EXPECT_EQ(rt.world().find("Ads again")->get_component<AdManager>(), &second);
}

// Each case a fresh run of the app, with what the store held before it.
TEST(AdManagerStart, MarksTheFirstRunStartsThePushServiceAndAsksForSixtyFrames) {
    struct Case {
        std::optional<int> stored;
        int after;
    };
    // A missing value and 0 both become 1, while 5 stays 5: the start marks a first run and does
    // not count runs.
    for (Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 1}, Case{5, 5}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Runtime rt(testing::ads_options());
        auto push = std::make_unique<testing::FakePushSdk>();
        // The runtime takes ownership of the push service below, so this plain pointer is kept to
        // read what it was asked.
        auto* pushed = push.get();
        rt.set_push(std::move(push));
        if (c.stored) rt.store().set_int("UserCount", *c.stored);
        // Starts from 30 so that the 60 checked below can only come from the hub's start.
        rt.set_target_frame_rate(30);
        rt.world().create_object("Ads").add_component<AdManager>();
        rt.run_frames(2);
        EXPECT_EQ(rt.store().get_int("UserCount"), c.after);
        EXPECT_EQ(pushed->app_ids, Lines{std::string(build_settings::push_app_id)});
        EXPECT_EQ(pushed->app_ids[0].size(), 36u);
        EXPECT_EQ(rt.time().target_frame_rate, 60.0f);
    }
}

TEST_F(AdManagerTest, InvokeSdkActionFiredByNameStartsTheMediationNetworkWithTheAppKey) {
    AdManager& hub = add_hub("3");
    hub.appKey = "key-42";
    // The mark is taken right before the call under test, so lines() and asked() see only what
    // that call logged. The other tests use it the same way.
    const size_t mark = log_end();
    EXPECT_EQ(call_on_singleton("AdManager", "instance", "InvokeSdkAction"), SingletonCall::Called);
    EXPECT_EQ(lines("Hello", mark), Lines{"Hello"});
    EXPECT_EQ(asked(mark), Lines{"mediation: init key-42"});
    EXPECT_EQ(mediation().AppKey, "key-42");
}

// Frame time 0.5 s: a 10 s interval stays closed for 20 frames.
class AdManagerPacingTest : public AdsTest {
protected:
    AdManagerPacingTest() : AdsTest(2) {}
};

TEST_F(AdManagerPacingTest, TheGateOpensOnTheFirstFrameThatBeginsWithTheCountdownDone) {
    AdManager& hub = add_hub("2");
    // The source is ready from the start, so the closed gate alone keeps the ad back.
    StandInGoogle1::instance->ready = true;
    hub.timer = 10;
    hub.intervalTime = 30;
    for (int frame = 1; frame <= 20; ++frame) {
        rt.run_frames(1);
        ASSERT_FALSE(hub.canshowInter) << "frame " << frame;
        // ConfirmInter behind a closed gate must neither ask a source nor restart the countdown; a
        // restart would push the opening further away with every call.
        const float before = hub.timer;
        const size_t mark = log_end();
        hub.ConfirmInter();
        ASSERT_TRUE(asked(mark).empty()) << "frame " << frame;
        ASSERT_EQ(hub.timer, before);
    }
    // 20 frames of 0.5 s use up the 10 s, yet the gate was still closed after frame 20. The flag
    // is set by a frame that finds the timer already at zero, which is frame 21.
    EXPECT_EQ(hub.timer, 0.0f);
    rt.run_frames(1);
    EXPECT_TRUE(hub.canshowInter);
    const size_t mark = log_end();
    hub.ConfirmInter();
    EXPECT_EQ(asked(mark), Lines{"google1: ShowInterstitial"});
    EXPECT_FALSE(hub.canshowInter);
    // The new countdown comes from intervalTime, not from the 10 the timer was first given.
    EXPECT_EQ(hub.timer, 30.0f);
}

TEST_F(AdManagerTest, WithNoIntervalTheGateOpensAgainOnTheNextFrame) {
    AdManager& hub = add_hub("1");
    hub.intervalTime = 0;
    rt.run_frames(1);
    ASSERT_TRUE(hub.canshowInter);
    // Showing closes the gate even though the interval leaves nothing to count down, so two calls
    // in one frame cannot both pass.
    hub.ConfirmInter();
    EXPECT_FALSE(hub.canshowInter);
    rt.run_frames(1);
    EXPECT_TRUE(hub.canshowInter);
}

// Preload mode, every source ready: the switch picks the order (or none), the
// pacing flag decides whether it runs, and a run restarts the timer.
TEST_F(AdManagerTest, PreloadGateBySwitchAndPacing) {
    struct Case {
        const char* ads;
        bool open;
        const char* asked;  // null: nothing
    };
    // "1", "2" and "5" ask the first Google set first; "3", "4" and "6" ask the mediation network
    // first. The remaining values match no order, so even an open gate asks nothing and leaves
    // flag and timer as they were.
    const Case cases[] = {
        {"1", false, nullptr}, {"1", true, "google1: ShowInterstitial"},
        {"2", false, nullptr}, {"2", true, "google1: ShowInterstitial"},
        {"5", false, nullptr}, {"5", true, "google1: ShowInterstitial"},
        {"3", false, nullptr}, {"3", true, "mediation: show_interstitial"},
        {"4", false, nullptr}, {"4", true, "mediation: show_interstitial"},
        {"6", false, nullptr}, {"6", true, "mediation: show_interstitial"},
        {"7", false, nullptr}, {"7", true, nullptr},
        {"", false, nullptr},  {"", true, nullptr},
        {"true", true, nullptr},
    };
    AdManager& hub = add_hub();
    StandInGoogle1::instance->ready = true;
    StandInGoogle2::instance->ready = true;
    // The mediation network needs both: initInter is the flag the order looks at, and
    // interstitial_ready is what the network itself reports.
    mediation().initInter = true;
    sdk->interstitial_ready = true;
    hub.intervalTime = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("AdsPerameter '") + c.ads + "', gate " + (c.open ? "open" : "closed"));
        hub.AdsPerameter = c.ads;
        hub.canshowInter = c.open;
        // No frame runs inside the loop, so nothing counts these down or opens the gate. With the
        // gate closed the timer must still read 4 after the call; a run sets it to 30.
        hub.timer = c.open ? 0.0f : 4.0f;
        const size_t mark = log_end();
        hub.ConfirmInter();
        EXPECT_EQ(asked(mark), c.asked ? Lines{c.asked} : Lines{});
        const bool ran = c.asked != nullptr;
        EXPECT_EQ(hub.timer, ran ? 30.0f : (c.open ? 0.0f : 4.0f));
        EXPECT_EQ(hub.canshowInter, ran ? false : c.open);
        EXPECT_FALSE(overlay_shown());
    }
}

// The two orders over every combination of readiness flags: the first set
// flag is asked and the order stops there.
TEST_F(AdManagerTest, SourceOrdersStopAtTheFirstReadyFlag) {
    AdManager& hub = add_hub();
    // Ready throughout, so initInter alone decides whether the mediation network takes its turn.
    sdk->interstitial_ready = true;
    for (int flags = 0; flags < 8; ++flags) {
        const bool g1 = flags & 1, g2 = flags & 2, med = flags & 4;
        StandInGoogle1::instance->ready = g1;
        StandInGoogle2::instance->ready = g2;
        mediation().initInter = med;
        const char* g1_show = "google1: ShowInterstitial";
        const char* g2_show = "google2: ShowInterstitial";
        const char* med_show = "mediation: show_interstitial";
        // With flags = 6 the first Google set is not ready and the other two are: "2" asks the
        // second Google set, "4" the mediation network. With flags = 0 both orders end without a
        // request.
        const char* google_first = g1 ? g1_show : g2 ? g2_show : med ? med_show : nullptr;
        const char* mediation_first = med ? med_show : g1 ? g1_show : g2 ? g2_show : nullptr;
        for (auto [ads, expected] : {std::pair{"2", google_first}, std::pair{"4", mediation_first}}) {
            SCOPED_TRACE(std::string("AdsPerameter ") + ads + ", flags g1 " + std::to_string(g1) + " g2 " +
                         std::to_string(g2) + " mediation " + std::to_string(med));
            hub.AdsPerameter = ads;
            // The previous run closed the gate, so it is opened by hand for each combination.
            hub.canshowInter = true;
            const size_t mark = log_end();
            hub.ConfirmInter();
            EXPECT_EQ(asked(mark), expected ? Lines{expected} : Lines{});
        }
    }
}

TEST_F(AdManagerTest, AStaleReadinessFlagEndsTheOrderWithNothingShown) {
    // "3" puts the mediation network first, and its flag is set, so the order stops there although
    // both Google sets are ready. There is no second try when the network turns out to have
    // nothing.
    AdManager& hub = add_hub("3");
    mediation().initInter = true;  // shown already, the next one not loaded yet
    sdk->interstitial_ready = false;
    StandInGoogle1::instance->ready = true;
    StandInGoogle2::instance->ready = true;
    hub.intervalTime = 30;
    hub.canshowInter = true;
    const size_t mark = log_end();
    hub.ConfirmInter();
    EXPECT_TRUE(asked(mark).empty());
    EXPECT_EQ(lines("zovil-script: no interstitial is ready", mark).size(), 1u);
    EXPECT_EQ(hub.timer, 30.0f);  // the chance is used up all the same
}

// On demand: the overlay comes up and a source is asked to load now; "1"
// does not wait for the pacing flag.
TEST_F(AdManagerTest, OnDemandGateBySwitchAndPacing) {
    struct Case {
        const char* ads;
        bool open;
        const char* asked;  // null: nothing happens
    };
    const char* google = "google1: RequestInterstitial";
    const char* med = "mediation: load_interstitial";
    // "7" and the empty value load from the mediation network here, whereas in preload mode they
    // ask nothing. Only "1" gets through a closed gate.
    const Case cases[] = {
        {"1", false, google}, {"1", true, google}, {"2", false, nullptr}, {"2", true, google},
        {"3", false, nullptr}, {"3", true, med},   {"4", false, nullptr}, {"4", true, med},
        {"5", false, nullptr}, {"5", true, med},   {"6", false, nullptr}, {"6", true, med},
        {"7", false, nullptr}, {"7", true, med},   {"", false, nullptr},  {"", true, med},
    };
    // Only the exact text "true" means preload; an empty value or a capital letter gives on
    // demand.
    for (const char* preload : {"false", "", "True"}) {
        AdManager& hub = add_hub("1", preload);
        hub.intervalTime = 30;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("PreLoad '") + preload + "', AdsPerameter '" + c.ads + "', gate " +
                         (c.open ? "open" : "closed"));
            hub.OnLoadeAdsObject->set_active(false);
            hub.AdsPerameter = c.ads;
            hub.canshowInter = c.open;
            // Set to 4 with the gate open as well: the flag decides, not the timer. "1" behind a
            // closed gate restarts it to 30 like any other request.
            hub.timer = 4;
            const size_t mark = log_end();
            hub.ConfirmInter();
            EXPECT_EQ(asked(mark), c.asked ? Lines{c.asked} : Lines{});
            EXPECT_EQ(hub.OnLoadeAdsObject->active_self(), c.asked != nullptr);
            EXPECT_EQ(hub.timer, c.asked ? 30.0f : 4.0f);
        }
        // The next round adds a hub again, and with this one still there it would be a duplicate
        // and destroy itself.
        remove_hub();
    }
}

TEST_F(AdManagerTest, OnDemandWithOneFetchesOnEveryCall) {
    AdManager& hub = add_hub("1", "false");
    hub.intervalTime = 30;
    rt.run_frames(1);
    // The first call closes the gate for 30 s and only one frame passes before the second, which
    // must load all the same.
    for (int call = 0; call < 2; ++call) {
        hub.OnLoadeAdsObject->set_active(false);
        const size_t mark = log_end();
        hub.ConfirmInter();
        EXPECT_EQ(asked(mark), Lines{"google1: RequestInterstitial"});
        EXPECT_TRUE(overlay_shown());
        rt.run_frames(1);
    }
}

TEST_F(AdManagerTest, SavConferadsDecidesWithoutPacingAndLeavesTheTimer) {
    struct Case {
        const char* preload;
        const char* ads;
        const char* asked;
        bool overlay;
    };
    const Case cases[] = {
        {"true", "1", "google1: ShowInterstitial", false},
        {"true", "6", "mediation: show_interstitial", false},
        {"true", "7", nullptr, false},
        {"false", "2", "google1: RequestInterstitial", true},
        {"false", "5", "mediation: load_interstitial", true},
        {"false", "", "mediation: load_interstitial", true},
    };
    AdManager& hub = add_hub();
    StandInGoogle1::instance->ready = true;
    mediation().initInter = true;
    sdk->interstitial_ready = true;
    hub.intervalTime = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("PreLoad ") + c.preload + ", AdsPerameter '" + c.ads + "'");
        hub.OnLoadeAdsObject->set_active(false);
        // Both settings are read at the time of the call, so one hub can go through all the cases.
        hub.PreLoad = c.preload;
        hub.AdsPerameter = c.ads;
        // A closed gate and a running timer would stop ConfirmInter in most of these cases.
        // SavConferads goes ahead regardless and must leave both untouched, so it does not use up
        // the next paced chance.
        hub.canshowInter = false;
        hub.timer = 7;
        const size_t mark = log_end();
        hub.SavConferads();
        EXPECT_EQ(asked(mark), c.asked ? Lines{c.asked} : Lines{});
        EXPECT_EQ(overlay_shown(), c.overlay);
        EXPECT_EQ(hub.timer, 7.0f);
        EXPECT_FALSE(hub.canshowInter);
    }
}

TEST_F(AdManagerTest, ResetTimerClosesTheGateForAFullInterval) {
    AdManager& hub = add_hub();
    hub.intervalTime = 12;
    hub.canshowInter = true;
    hub.ResetTimer();
    // The flag has to close along with the restart, since ConfirmInter goes by the flag and would
    // still let an ad through on a full timer.
    EXPECT_FALSE(hub.canshowInter);
    EXPECT_EQ(hub.timer, 12.0f);
}

// "1" and "2" hand the kind to both Google sets and load the first set's ad
// behind the overlay; every other value asks the mediation network alone.
TEST_F(AdManagerTest, RewardRoutesBySwitchAndLeavesThePacingAlone) {
    for (const char* ads : {"1", "2", "3", "4", "5", "6", "7", ""}) {
        SCOPED_TRACE(std::string("AdsPerameter '") + ads + "'");
        // A new hub for each value: the checks for an empty RewardType would fail if the kind set
        // for "1" or "2" were carried over.
        AdManager& hub = add_hub(ads);
        sdk->video_available = true;
        hub.timer = 5;
        hub.canshowInter = true;
        // Gate open and timer at 5, so a rewarded request that touched the pacing would show in
        // either value below.
        const size_t mark = log_end();
        hub.Reward("SkipLevel");
        const bool google = std::string(ads) == "1" || std::string(ads) == "2";
        EXPECT_EQ(asked(mark), google ? Lines{"google1: RequestRewardBasedVideo"} : Lines{"mediation: show_rewarded_video"});
        EXPECT_EQ(overlay_shown(), google);
        EXPECT_EQ(StandInGoogle1::instance->RewardType, google ? "SkipLevel" : "");
        EXPECT_EQ(StandInGoogle2::instance->RewardType, google ? "SkipLevel" : "");
        EXPECT_EQ(mediation().RewardType, google ? "" : "SkipLevel");
        EXPECT_EQ(hub.timer, 5.0f);
        EXPECT_TRUE(hub.canshowInter);
        remove_hub();
    }
}

TEST_F(AdManagerTest, WithoutTheGoogleManagersTheHubSaysWhatItSkipped) {
    // Created directly instead of through add_hub(), so there are no Google managers and no
    // overlay object. The calls must log what they skip and carry on.
    AdManager& hub = rt.world().create_object("Ads").add_component<AdManager>();
    hub.AdsPerameter = "2";
    hub.PreLoad = "false";
    hub.canshowInter = true;
    hub.ConfirmInter();
    hub.Reward("SkipLevel");
    // The first line comes from ConfirmInter, the other three from Reward, which hands the kind to
    // both sets before it asks the first one to load. The comparison is exact, so order and number
    // count too.
    EXPECT_EQ(lines("is absent"), (Lines{"GoogleAdsManager is absent: RequestInterstitial skipped",
                                          "GoogleAdsManager is absent: RewardType not set",
                                          "GoogleAdsManager1 is absent: RewardType not set",
                                          "GoogleAdsManager is absent: RequestRewardBasedVideo skipped"}));
    // One from each call, as both try to raise the overlay.
    EXPECT_EQ(lines("no OnLoadeAdsObject").size(), 2u);
}

}  // namespace
}  // namespace wrapline
