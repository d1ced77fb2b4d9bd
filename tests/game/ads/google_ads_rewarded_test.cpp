// Rewarded ads of both Google sets: the request, the six-attempt chain, the
// failure count `sem`, and the reward granted on the frame after it was earned.
#include "game/ads/google_ads_fixture.h"

namespace wrapline::testing {
namespace {

using ::testing::ElementsAre;

// The tests drive a chain of ads through the fake SDK. A failed load makes its handler request a
// replacement at once, so newest() follows the current attempt across both sets, and shows() adds
// up over all the ads ever created, not just the current one.
class GoogleRewardedTest : public GoogleAdsTest {
protected:
    AdObject newest() const { return sdk->last("rewarded"); }
    int shows() const {
        int n = 0;
        for (AdObject ad : sdk->created("rewarded")) n += sdk->ads[ad.id].shows;
        return n;
    }
    // Asks a set for a rewarded ad and earns it when it loads (it shows itself).
    template <class Manager>
    void earn_from(Manager& manager) {
        manager.RequestRewardBasedVideo();
        sdk->fill(manager.rewardBasedVideo);
        // Earning only records the reward. The caller must run a frame before it is granted, and
        // must set RewardType before that frame.
        sdk->fire(manager.rewardBasedVideo, GoogleAdEvent::EarnedReward);
    }
};

// The first set writes its line twice for a single request and the second set once, so two lines
// do not mean two loads; the loads count proves that.
TEST_F(GoogleRewardedTest, EachSetRequestsItsOwnUnitWithItsLines) {
    size_t mark = log_end();
    first().RequestRewardBasedVideo();
    EXPECT_THAT(lines("Rewda", mark), ElementsAre("Rewda 1 is Load", "Rewda 1 is Load"));
    mark = log_end();
    second().RequestRewardBasedVideo();
    EXPECT_THAT(lines("Rewda", mark), ElementsAre("Rewda 2 is Load"));
    EXPECT_THAT(sdk->units("rewarded"), ElementsAre("g1-rewarded", "g2-rewarded"));
    for (AdObject ad : sdk->created("rewarded")) {
        EXPECT_EQ(sdk->ads[ad.id].loads, 1);
        // Counts the distinct events listened to, so adding or dropping a subscription in either
        // manager changes this number.
        EXPECT_EQ(sdk->ads[ad.id].handlers.size(), 7u);
    }
}

// PostLoad is left empty here and the ad is shown all the same: unlike an interstitial, a rewarded
// ad does not wait for that switch.
TEST_F(GoogleRewardedTest, ALoadedRewardedAdHidesTheOverlayAndShowsAtOnce) {
    overlay().set_active(true);
    first().RequestRewardBasedVideo();
    sdk->fill(first().rewardBasedVideo);
    EXPECT_FALSE(overlay().active_self());
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(lines("HandleRewardedAdLoaded event received").size(), 1u);
}

// Failures one and two of a set request the same unit again. The third resets sem and, in the
// first set, passes on to the second; in the second set it hides the overlay and stops. The
// overlay must therefore still be up before the sixth failure. Both kinds are "SkipLevel" so that
// a wrongly granted reward would show as a changed scene.
TEST_F(GoogleRewardedTest, SixFailedLoadsEndTheAttemptWithTheOverlayHidden) {
    set_switches("1");
    first().RewardType = second().RewardType = "SkipLevel";
    overlay().set_active(true);
    first().RequestRewardBasedVideo();
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(overlay().active_self());
        sdk->fail(newest());
    }
    EXPECT_THAT(sdk->units("rewarded"), ElementsAre("g1-rewarded", "g1-rewarded", "g1-rewarded", "g2-rewarded",
                                                    "g2-rewarded", "g2-rewarded"));
    EXPECT_FALSE(overlay().active_self());
    EXPECT_EQ(first().sem, 0);
    EXPECT_EQ(second().sem, 0);
    EXPECT_EQ(lines("HandleRewardedAdFailedToLoad event received with message: Code: 3, Message: No fill").size(), 6u);
    rt.run_frames(3);
    EXPECT_EQ(shows(), 0);
    EXPECT_EQ(scene(), kLevel);
}

// A successful load does not reset sem; only the third failure does. For the first set the count
// goes 1, stays 1 through the load, then 2, then 0 with the hand-over.
TEST_F(GoogleRewardedTest, FailuresOfSeparateRequestsAddUp) {
    // fail, success, then two failures of a later request: the third hands over.
    first().RequestRewardBasedVideo();
    sdk->fail(newest());
    sdk->fill(newest());
    EXPECT_EQ(first().sem, 1);
    first().RequestRewardBasedVideo();
    sdk->fail(newest());
    EXPECT_EQ(first().sem, 2);
    sdk->fail(newest());
    EXPECT_EQ(first().sem, 0);
    EXPECT_THAT(sdk->units("rewarded"),
                ElementsAre("g1-rewarded", "g1-rewarded", "g1-rewarded", "g1-rewarded", "g2-rewarded"));

    // The second set counts the same way; its third failure only hides the overlay.
    sdk->fill(newest());
    EXPECT_EQ(second().sem, 0);
    second().RequestRewardBasedVideo();
    sdk->fail(newest());
    sdk->fill(newest());
    second().RequestRewardBasedVideo();
    sdk->fail(newest());
    EXPECT_EQ(second().sem, 2);
    overlay().set_active(true);
    sdk->fail(newest());
    EXPECT_EQ(second().sem, 0);
    EXPECT_FALSE(overlay().active_self());
    // Five ads up to the hand-over, then four more from the second set: two requests and one retry
    // after each of its first two failures. A tenth would mean that the third failure had asked
    // again.
    EXPECT_EQ(sdk->created("rewarded").size(), 9u);
}

// The rounds build on each other: the first set goes from level 3 to 4, the second from 4 to 5.
// The managers live on a kept object and so survive the scene change between them.
TEST_F(GoogleRewardedTest, AnEarnedSkipLevelLoadsTheNextLevelOnTheNextFrameOnce) {
    for (int set = 1; set <= 2; ++set) {
        SCOPED_TRACE(set);
        const int from = scene();
        first().RewardType = second().RewardType = "SkipLevel";
        if (set == 1) earn_from(first());
        else earn_from(second());
        AdObject earned = newest();
        sdk->fire(earned, GoogleAdEvent::EarnedReward);  // twice before the frame: still one grant
        // The event itself must not start a load; that is left to the frame below.
        EXPECT_FALSE(rt.scenes().load_pending());
        // Taken after both earned events, so the single "SkipLevel" line is known to come from the
        // frame.
        const size_t mark = log_end();
        rt.frame();
        EXPECT_EQ(scene(), from + 1);
        EXPECT_THAT(exact({"SkipLevel"}, mark), ElementsAre("SkipLevel"));
        sdk->fire(earned, GoogleAdEvent::Closed);
        EXPECT_EQ(lines("HandleRewardedAdClosed event received", mark).size(), 1u);

        // Nothing is pending any more: a further earned event grants nothing.
        sdk->fire(earned, GoogleAdEvent::EarnedReward);
        rt.run_frames(2);
        EXPECT_EQ(scene(), from + 1);
        if (set == 1) {
            EXPECT_EQ(first().RewardType, "");
        } else {
            EXPECT_EQ(second().RewardType, "");
            EXPECT_EQ(first().RewardType, "SkipLevel");  // until the hub's next Reward
        }
    }
}

// The kind is compared exactly, so "skiplevel" grants nothing. An unknown kind is still used up:
// the frame logs it, with "null" standing for an empty one, and clears RewardType.
TEST_F(GoogleRewardedTest, ARewardWithNoOrAnotherKindGrantsNothing) {
    // No kind: a rewarded ad started by the mediation network's fallback.
    for (const char* kind : {"", "Coins", "skiplevel"}) {
        SCOPED_TRACE(kind);
        first().RewardType = kind;
        earn_from(first());
        EXPECT_EQ(shows(), int(sdk->created("rewarded").size()));  // shown as soon as it loaded
        rt.run_frames(2);
        EXPECT_EQ(scene(), kLevel);
        EXPECT_EQ(first().RewardType, "");
        EXPECT_FALSE(first().Okkkk);
    }
    // Searches the whole log from its start, so each kind must have been logged just once although
    // two frames ran per round.
    EXPECT_THAT(exact({"null", "Coins", "skiplevel"}), ElementsAre("null", "Coins", "skiplevel"));
}

// Closing does not clear RewardType; the grant does.
TEST_F(GoogleRewardedTest, ClosingWithoutEarningKeepsTheKind) {
    first().RewardType = "SkipLevel";
    first().RequestRewardBasedVideo();
    sdk->fill(newest());
    sdk->fire(newest(), GoogleAdEvent::Closed);
    rt.run_frames(2);
    EXPECT_EQ(scene(), kLevel);
    EXPECT_EQ(first().RewardType, "SkipLevel");
}

// The replacement is requested inside the failure event, with no frame between, and it stays in
// the set that failed instead of passing to the other one. Once loaded it shows itself like a
// first request.
TEST_F(GoogleRewardedTest, AFailedShowLoadsAndShowsANewAdOfTheSameSet) {
    for (int set = 1; set <= 2; ++set) {
        SCOPED_TRACE(set);
        if (set == 1) first().RequestRewardBasedVideo();
        else second().RequestRewardBasedVideo();
        const AdObject broken = newest();
        sdk->fill(broken);
        const size_t mark = log_end();
        sdk->fail(broken, GoogleAdEvent::FailedToShow, "Ad already used");
        const AdObject next = newest();
        ASSERT_NE(next, broken);
        EXPECT_EQ(sdk->ads[next.id].unit, set == 1 ? "g1-rewarded" : "g2-rewarded");
        EXPECT_EQ(lines("HandleRewardedAdFailedToShow event received with message: Ad already used", mark).size(), 1u);
        sdk->fill(next);
        EXPECT_EQ(sdk->ads[next.id].shows, 1);
    }
}

// Without a held ad the call returns before storing the kind. With one it stores the kind first
// and then shows only if the ad is loaded, so a call made too early still changes RewardType.
TEST_F(GoogleRewardedTest, ShowRewardBasedVideoNeedsAHeldAd) {
    first().RewardType = "before";
    first().ShowRewardBasedVideo("SkipLevel");
    EXPECT_EQ(first().RewardType, "before");  // none held: nothing changes
    EXPECT_TRUE(sdk->calls.empty());

    first().RequestRewardBasedVideo();
    first().ShowRewardBasedVideo("SkipLevel");  // held but still loading: the kind is kept all the same
    EXPECT_EQ(first().RewardType, "SkipLevel");
    EXPECT_EQ(shows(), 0);

    // The flag is set directly because fill() would run the loaded handler, which shows the ad at
    // once and leaves nothing for the explicit call to show.
    sdk->ads[newest().id].loaded = true;
    second().RequestRewardBasedVideo();
    sdk->ads[newest().id].loaded = true;
    first().ShowRewardBasedVideo("one");
    second().ShowRewardBasedVideo("two");
    EXPECT_EQ(shows(), 2);
    EXPECT_EQ(first().RewardType, "one");
    EXPECT_EQ(second().RewardType, "two");
}

// RewardType must be emptied even when the level cannot be loaded, or the old kind would stay
// behind for the next reward. The frame after destroy makes sure the loader is gone before the
// reward is earned.
TEST_F(GoogleRewardedTest, WithoutALoaderTheGrantSaysSoAndStillClearsTheKind) {
    rt.world().destroy(*rt.world().find("Loader"));
    rt.frame();
    first().RewardType = "SkipLevel";
    earn_from(first());
    rt.frame();
    EXPECT_EQ(lines("Scence_Loader is absent: RewadSkipLevel skipped").size(), 1u);
    EXPECT_EQ(first().RewardType, "");
}

}  // namespace
}  // namespace wrapline::testing
