// App-open ads: loading for each set, the first set's resume hook with
// `Check`, showing, and the five handlers.
#include "game/ads/google_ads_fixture.h"

namespace wrapline::testing {
namespace {

using ::testing::ElementsAre;

class GoogleAppOpenTest : public GoogleAdsTest {
protected:
    // The first set holds a loaded app-open ad.
    AdObject hold_first() {
        // Expects no other app-open load to be waiting: the answer goes to the oldest one, which
        // would then belong to another request.
        first().LoadAppOpenAd();
        return sdk->answer_app_open(true);
    }
    // Leaves the runtime running again, so calls can be repeated; each call gives the managers one
    // pause and one resume.
    void pause_and_resume() {
        rt.set_paused(true);
        rt.set_paused(false);
    }
};

TEST_F(GoogleAppOpenTest, EachSetLoadsItsUnitInItsOrientation) {
    const size_t mark = log_end();
    first().LoadAppOpenAd();
    second().LoadAppOpenAd();
    ASSERT_EQ(sdk->app_open_loads.size(), 2u);
    EXPECT_EQ(sdk->app_open_loads[0].unit, "g1-appopen");
    EXPECT_EQ(sdk->app_open_loads[0].orientation, ScreenOrientation::Portrait);
    EXPECT_EQ(sdk->app_open_loads[1].unit, "g2-appopen");
    EXPECT_EQ(sdk->app_open_loads[1].orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(lines("Adopne is working", mark).size(), 2u);
    // Answers follow request order, so the first goes to the first set and the second to the
    // second set. Comparing both fields shows that neither completion stores its ad in the other
    // set.
    const AdObject one = sdk->answer_app_open(true);
    const AdObject two = sdk->answer_app_open(true);
    EXPECT_EQ(first().ad, one);
    EXPECT_EQ(second().ad, two);
}

TEST_F(GoogleAppOpenTest, AFailedLoadHoldsNothingAndIsNotRetried) {
    // With `Check` at "true" a resume would show a held ad, so the resume below tests that the
    // failed load left nothing to show and did not queue a new load, even after three frames.
    first().Check = "true";
    first().LoadAppOpenAd();
    sdk->answer_app_open(false, "Network error");
    EXPECT_EQ(lines("Failed to load the ad. (reason: Network error)").size(), 1u);
    EXPECT_FALSE(first().ad);
    pause_and_resume();
    rt.run_frames(3);
    EXPECT_TRUE(sdk->app_open_loads.empty());
    EXPECT_TRUE(sdk->created("app-open").empty());

    // A failure keeps an ad already held.
    const AdObject held = hold_first();
    // Loads again although an ad is held; the request must reach the queue, or the next line would
    // have nothing to answer.
    first().LoadAppOpenAd();
    sdk->answer_app_open(false);
    EXPECT_EQ(first().ad, held);
}

TEST_F(GoogleAppOpenTest, AResumeShowsTheHeldAdOnlyWhenCheckIsTrue) {
    struct Case {
        const char* check;
        bool shown;
    };
    // The capitalised "True" is among the refused values, so the comparison is case-sensitive.
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"", false}, Case{"True", false}}) {
        SCOPED_TRACE(c.check);
        first().Check = c.check;
        // Drops the ad left from the round before. Presented is not fired in this test, so no
        // round leaves an ad marked as on screen.
        first().ad = {};
        const AdObject ad = hold_first();
        const size_t mark = log_end();
        pause_and_resume();
        // The hook logs the pause state in each case, shown or not: "True" for the pause, then
        // "False" for the resume.
        EXPECT_THAT(exact({"True", "False"}, mark), ElementsAre("True", "False"));
        EXPECT_EQ(sdk->ads[ad.id].shows, c.shown ? 1 : 0);
        // Pausing alone never shows it.
        rt.set_paused(true);
        EXPECT_EQ(sdk->ads[ad.id].shows, c.shown ? 1 : 0);
        rt.set_paused(false);
    }
}

TEST_F(GoogleAppOpenTest, NothingIsShownWhileOneIsOnScreenOrWithNoneHeld) {
    first().Check = "true";
    pause_and_resume();  // none held
    // An empty call list rules out a load as well as a show: resuming with none held does not
    // fetch an ad.
    EXPECT_TRUE(sdk->calls.empty());

    const AdObject ad = hold_first();
    first().ShowAdIfAvailable();
    // The Presented event sets isShowingAd, not the show call itself. Without this step the resume
    // below would show the ad a second time, as in the test with two resumes.
    sdk->fire(ad, GoogleAdEvent::Presented);
    EXPECT_TRUE(first().isShowingAd);
    pause_and_resume();
    EXPECT_EQ(sdk->ads[ad.id].shows, 1);
}

TEST_F(GoogleAppOpenTest, TheHandlersWriteTheirLinesAndADismissLoadsTheNextAd) {
    const AdObject ad = hold_first();
    first().ShowAdIfAvailable();
    const size_t mark = log_end();
    sdk->fire(ad, GoogleAdEvent::Presented);
    sdk->fire(ad, GoogleAdEvent::ImpressionRecorded);
    GoogleAdEventData paid;
    paid.currency = "USD";
    paid.value = 1200;
    sdk->fire(ad, GoogleAdEvent::Paid, paid);
    sdk->fire(ad, GoogleAdEvent::Dismissed);
    // The load line comes last because the dismissal logs its own line before requesting the next
    // ad.
    EXPECT_THAT(lines("", mark), ElementsAre("Displayed app open ad", "Recorded ad impression",
                                             "Received paid event. (currency: USD, value: 1200", "Closed app open ad",
                                             "Adopne is working"));
    // The new load is still unanswered here, so the field stays empty until its completion
    // delivers an ad.
    EXPECT_FALSE(first().ad);
    EXPECT_FALSE(first().isShowingAd);
    ASSERT_EQ(sdk->app_open_loads.size(), 1u);
    EXPECT_EQ(sdk->app_open_loads[0].unit, "g1-appopen");
}

TEST_F(GoogleAppOpenTest, AFailedPresentDropsTheAdAndLoadsAgain) {
    for (int set = 1; set <= 2; ++set) {
        SCOPED_TRACE(set);
        if (set == 1) first().LoadAppOpenAd();
        else second().LoadAppOpenAd();
        const AdObject ad = sdk->answer_app_open(true);
        if (set == 1) first().ShowAdIfAvailable();
        else second().ShowAdIfAvailable();
        const size_t mark = log_end();
        sdk->fail(ad, GoogleAdEvent::FailedToPresent, "Ad already used");
        EXPECT_THAT(lines("", mark),
                    ElementsAre("Failed to present the ad (reason: Ad already used)", "Adopne is working"));
        EXPECT_FALSE(set == 1 ? first().ad : second().ad);
        // One load per round: the failed present requests it, and the round's first load has
        // already been answered.
        EXPECT_EQ(sdk->app_open_loads.size(), 1u);
        // Empties the queue for the next round. Otherwise the second set's turn would answer the
        // first set's waiting reload, and the count above would be 2.
        sdk->answer_app_open(false);
    }
}

TEST_F(GoogleAppOpenTest, TwoResumesBeforeTheAdIsPresentedAttachItsHandlersOnce) {
    first().Check = "true";
    const AdObject ad = hold_first();
    pause_and_resume();
    pause_and_resume();
    EXPECT_EQ(sdk->ads[ad.id].shows, 2);  // the SDK refuses the second itself
    const size_t mark = log_end();
    sdk->fire(ad, GoogleAdEvent::Presented);
    sdk->fire(ad, GoogleAdEvent::Dismissed);
    // Had each resume attached its own handlers, one Presented would write two lines and one
    // Dismissed would queue two loads; both counts must be 1.
    EXPECT_EQ(lines("Displayed app open ad", mark).size(), 1u);
    EXPECT_EQ(sdk->app_open_loads.size(), 1u);
}

TEST_F(GoogleAppOpenTest, TheSecondSetHasNoResumeHook) {
    // The first set would react to a resume but holds no ad, so any show seen below could only
    // come from the second set.
    first().Check = "true";
    second().LoadAppOpenAd();
    const AdObject ad = sdk->answer_app_open(true);
    const size_t mark = log_end();
    pause_and_resume();
    EXPECT_EQ(sdk->ads[ad.id].shows, 0);
    EXPECT_EQ(exact({"True", "False"}, mark).size(), 2u);  // the first set's lines only
    second().ShowAdIfAvailable();
    EXPECT_EQ(sdk->ads[ad.id].shows, 1);
    // The map's size counts distinct events, not handlers: Presented, ImpressionRecorded, Paid,
    // Dismissed and FailedToPresent. No event has been fired on this ad, so no empty entry
    // inflates the number.
    EXPECT_EQ(sdk->ads[ad.id].handlers.size(), 5u);
}

}  // namespace
}  // namespace wrapline::testing
