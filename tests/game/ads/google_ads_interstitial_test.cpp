// Interstitials of both Google sets: the request, the loaded handler (shown
// at once when PostLoad asks for it), the fallback first set -> second set ->
// mediation while loads fail, ShowInterstitial and the reload on close.
#include "game/ads/google_ads_fixture.h"

namespace wrapline::testing {
namespace {

using ::testing::ElementsAre;

class GoogleInterstitialTest : public GoogleAdsTest {};

TEST_F(GoogleInterstitialTest, EachSetRequestsItsOwnUnitAndListensBeforeLoading) {
    const size_t mark = log_end();
    first().RequestInterstitial();
    second().RequestInterstitial();
    const AdObject one = first().interstitial;
    const AdObject two = second().interstitial;
    EXPECT_THAT(sdk->units("interstitial"), ElementsAre("g1-inter", "g2-inter"));
    EXPECT_THAT(lines("", mark), ElementsAre("Interstitial 1 Request", "Interretiv  GoogleAds 2"));
    for (AdObject ad : {one, two}) {
        const FakeAd& a = sdk->ads[ad.id];
        EXPECT_EQ(a.loads, 1);
        for (GoogleAdEvent e : {GoogleAdEvent::Loaded, GoogleAdEvent::FailedToLoad, GoogleAdEvent::Opening,
                                GoogleAdEvent::Closed, GoogleAdEvent::ImpressionRecorded})
            EXPECT_EQ(a.handlers.at(e).size(), 1u);
    }
    // A new request is a new ad.
    first().RequestInterstitial();
    EXPECT_NE(first().interstitial, one);
}

TEST_F(GoogleInterstitialTest, EveryFailedLoadPassesTheRequestOnToTheMediationNetwork) {
    set_switches("1", "false");
    first().GoogleInter1 = true;
    second().GoogleInter2 = true;
    overlay().set_active(true);
    first().RequestInterstitial();
    const size_t mark = log_end();

    sdk->fail(first().interstitial);
    EXPECT_FALSE(first().GoogleInter1);
    EXPECT_TRUE(overlay().active_self());  // the first set leaves it to the next source
    EXPECT_THAT(sdk->units("interstitial"), ElementsAre("g1-inter", "g2-inter"));

    sdk->fail(second().interstitial);
    EXPECT_FALSE(second().GoogleInter2);
    EXPECT_FALSE(overlay().active_self());
    EXPECT_EQ(sdk->created("interstitial").size(), 2u);
    EXPECT_THAT(lines("", mark),
                ElementsAre("HandleFailedToReceiveAd event received with message: Code: 3, Message: No fill",
                            "Interretiv  GoogleAds 2",
                            "HandleFailedToReceiveAd event received with message: Code: 3, Message: No fill",
                            "mediation: InterInit, overlay hidden"));
}

// While every source failed the ring asked one source a frame (41 first-set
// requests in 2 s). A set that failed takes the ring's next hand-over only
// after a wait: 1 s, doubling to 60 s, back to nothing after a load.
TEST_F(GoogleInterstitialTest, TheRingsHandOverToASetThatFailedWaitsDoublingUntilALoad) {
    set_switches("1", "false");
    auto requests = [&] { return sdk->created("interstitial").size(); };
    // The first hand-over to a set that has not failed goes at once.
    second().RetryInterstitial();
    EXPECT_EQ(requests(), 1u);
    sdk->fail(second().interstitial);
    const std::vector<double> waits = {1, 2, 4, 8, 16, 32, 60, 60};
    for (size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        const size_t before = requests();
        second().RetryInterstitial();
        second().RetryInterstitial();  // folded into the waiting one
        EXPECT_EQ(requests(), before);
        rt.run_seconds(waits[i] - 0.05);
        EXPECT_EQ(requests(), before);
        rt.run_seconds(0.1);
        ASSERT_EQ(requests(), before + 1);
        sdk->fail(second().interstitial);
    }
    // A load starts the spacing again; so does a direct request not wait.
    second().RequestInterstitial();
    sdk->fill(second().interstitial);
    EXPECT_TRUE(second().GoogleInter2);
    sdk->fail(second().interstitial);
    const size_t before = requests();
    second().RetryInterstitial();
    rt.run_seconds(1.05);
    EXPECT_EQ(requests(), before + 1);
}

TEST_F(GoogleInterstitialTest, ALoadedInterstitialIsShownAtOnceOnlyWhenPostLoadIsTrue) {
    struct Case {
        const char* post_load;
        bool shown;
    };
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"", false}, Case{"True", false}}) {
        SCOPED_TRACE(c.post_load);
        set_switches("1", "true", c.post_load);
        first().GoogleInter1 = false;
        second().GoogleInter2 = false;
        first().RequestInterstitial();
        second().RequestInterstitial();
        overlay().set_active(true);
        const size_t mark = log_end();
        sdk->fill(first().interstitial);
        EXPECT_FALSE(overlay().active_self());
        overlay().set_active(true);
        sdk->fill(second().interstitial);
        EXPECT_FALSE(overlay().active_self());
        EXPECT_TRUE(first().GoogleInter1);
        EXPECT_TRUE(second().GoogleInter2);
        EXPECT_EQ(sdk->ads[first().interstitial.id].shows, c.shown ? 1 : 0);
        EXPECT_EQ(sdk->ads[second().interstitial.id].shows, c.shown ? 1 : 0);
        EXPECT_THAT(lines("load", mark), ElementsAre("Inteer 1 load thay"));
        EXPECT_THAT(exact({"HandleAdLoaded event received"}, mark), ElementsAre("HandleAdLoaded event received",
                                                                                  "HandleAdLoaded event received"));
    }
}

TEST_F(GoogleInterstitialTest, ShowInterstitialShowsOnlyWhatTheSdkReportsLoaded) {
    set_switches("1", "true");
    first().ShowInterstitial();
    second().ShowInterstitial();
    EXPECT_TRUE(sdk->calls.empty());

    first().RequestInterstitial();
    second().RequestInterstitial();
    first().ShowInterstitial();  // still loading
    sdk->fill(first().interstitial);
    sdk->fill(second().interstitial);
    first().ShowInterstitial();
    first().ShowInterstitial();  // used up
    second().ShowInterstitial();
    EXPECT_EQ(sdk->ads[first().interstitial.id].shows, 1);
    EXPECT_EQ(sdk->ads[second().interstitial.id].shows, 1);
    // Showing leaves the readiness flags set; only a failed load clears them.
    EXPECT_TRUE(first().GoogleInter1);
    EXPECT_TRUE(second().GoogleInter2);
    sdk->fire(first().interstitial, GoogleAdEvent::Opening);
    sdk->fire(first().interstitial, GoogleAdEvent::ImpressionRecorded);
    EXPECT_EQ(lines("HandleAdOpening event received").size(), 1u);
}

TEST_F(GoogleInterstitialTest, AClosedInterstitialReloadsOnlyInPreloadMode) {
    struct Case {
        const char* pre_load;
        const char* ads_perameter;
        bool first_set_reloads;
        bool mediation_loads;
    };
    const Case cases[] = {
        {"true", "1", true, false},  {"true", "2", true, false},  {"true", "3", false, true},
        {"true", "5", false, true},  {"true", "", false, true},   {"false", "1", false, false},
        {"", "3", false, false},
    };
    for (const Case& c : cases) {
        for (int set = 1; set <= 2; ++set) {
            SCOPED_TRACE(std::string(c.pre_load) + " / " + c.ads_perameter + " / set " + std::to_string(set));
            set_switches(c.ads_perameter, c.pre_load);
            if (set == 1) first().RequestInterstitial();
            else second().RequestInterstitial();
            const AdObject shown = set == 1 ? first().interstitial : second().interstitial;
            sdk->calls.clear();
            const size_t mark = log_end();
            sdk->fire(shown, GoogleAdEvent::Closed);
            EXPECT_EQ(lines("HandleAdClosed event received", mark).size(), 1u);
            EXPECT_EQ(sdk->calls.size(), c.first_set_reloads ? 2u : 0u);
            if (c.first_set_reloads) {
                EXPECT_EQ(sdk->ads[first().interstitial.id].unit, "g1-inter");
            }
            EXPECT_EQ(lines("mediation: InterInit", mark).size(), c.mediation_loads ? 1u : 0u);
        }
    }
}

}  // namespace
}  // namespace wrapline::testing
