// Banners of both Google sets: each kind's request, its handlers, hide and
// destroy, and the failure chains (bottom banner to the second set and on to
// the mediation banner, rectangles retrying or making way).
#include "game/ads/google_ads_fixture.h"

namespace wrapline::testing {
namespace {

using ::testing::ElementsAre;

// Declared ahead because BannerKind's functions take the fixture by reference, while the fixture's
// kinds() returns BannerKind by value.
class GoogleBannersTest;

// One row of the table that the tests loop over. `held` reads the manager's field anew on each
// call, which matters because a request or a retry replaces the view stored there.
struct BannerKind {
    const char* what;
    std::function<void(GoogleBannersTest&)> request;
    std::function<AdObject(GoogleBannersTest&)> held;
    const char* unit;
    BannerSize size;
    AdPosition position;
};

class GoogleBannersTest : public GoogleAdsTest {
protected:
    // The order of rows is relied on: the retry test takes rows 1 and 2 by index. The first set's
    // two rectangles share the unit g1-rect, so only the position tells their views apart. The
    // functions take the fixture as an argument, so the table needs no instance.
    static std::vector<BannerKind> kinds() {
        return {
            {"first set, bottom", [](GoogleBannersTest& t) { t.first().RequestBottomBanner(); },
             [](GoogleBannersTest& t) { return t.first().Bannerbottom; }, "g1-banner", BannerSize::Banner,
             AdPosition::Bottom},
            {"first set, centre rectangle", [](GoogleBannersTest& t) { t.first().RequestRectengleBanner(); },
             [](GoogleBannersTest& t) { return t.first().bannerAd; }, "g1-rect", BannerSize::MediumRectangle,
             AdPosition::Center},
            {"first set, top rectangle", [](GoogleBannersTest& t) { t.first().RequestRectengleBannerBotom(); },
             [](GoogleBannersTest& t) { return t.first().BigBannerBotom; }, "g1-rect", BannerSize::MediumRectangle,
             AdPosition::Top},
            {"second set, bottom", [](GoogleBannersTest& t) { t.second().RequestBottomBanner(); },
             [](GoogleBannersTest& t) { return t.second().Bannerbottom; }, "g2-banner", BannerSize::Banner,
             AdPosition::Bottom},
            {"second set, centre rectangle", [](GoogleBannersTest& t) { t.second().RequestRectengleBanner(); },
             [](GoogleBannersTest& t) { return t.second().bannerAd; }, "g2-rect", BannerSize::MediumRectangle,
             AdPosition::Center},
        };
    }

    // The unit ids of the banners created since the calls were cleared, in order.
    std::vector<std::string> created_banners() const {
        std::vector<std::string> out;
        // Keeps the text after the last space: "create banner #3 g1-banner" gives "g1-banner".
        // This works as long as unit ids contain no spaces.
        for (auto& call : sdk->calls)
            if (call.rfind("create banner", 0) == 0) out.push_back(call.substr(call.rfind(' ') + 1));
        return out;
    }
};

TEST_F(GoogleBannersTest, ARequestCreatesLoadsAndListensToTheKindsView) {
    for (const BannerKind& k : kinds()) {
        SCOPED_TRACE(k.what);
        sdk->calls.clear();
        const size_t mark = log_end();
        k.request(*this);
        const AdObject view = k.held(*this);
        const std::string id = "#" + std::to_string(view.id);
        // Exactly two calls: each kind is requested here for the first time, so there is no old
        // view to destroy. Attaching handlers leaves no entry in `calls`, which is why listening
        // is checked by firing events below.
        EXPECT_THAT(sdk->calls, ElementsAre("create banner " + id + " " + k.unit, "load " + id));
        EXPECT_EQ(sdk->ads[view.id].size, k.size);
        EXPECT_EQ(sdk->ads[view.id].position, k.position);
        EXPECT_EQ(lines("Banner is Load", mark).size(), 1u);

        sdk->fill(view);
        sdk->fire(view, GoogleAdEvent::Opening);
        sdk->fire(view, GoogleAdEvent::Closed);
        EXPECT_THAT(exact({"HandleAdLoaded event received", "HandleAdOpened event received",
                           "HandleAdClosed event received"},
                          mark),
                    ElementsAre("HandleAdLoaded event received", "HandleAdOpened event received",
                                "HandleAdClosed event received"));
    }
}

TEST_F(GoogleBannersTest, RequestingAKindTwiceLeavesOneViewOfIt) {
    for (const BannerKind& k : kinds()) {
        SCOPED_TRACE(k.what);
        // Views of the kinds from earlier rounds stay alive, so a request that destroyed another
        // kind's view would lower the final count.
        k.request(*this);
        const AdObject old_view = k.held(*this);
        sdk->calls.clear();
        k.request(*this);
        const AdObject new_view = k.held(*this);
        ASSERT_NE(new_view, old_view);
        // The old view goes before the new one is made.
        EXPECT_EQ(sdk->calls.front(), "destroy #" + std::to_string(old_view.id));
        // rfind with position 0 can match only at the start, so 0 means that the call begins with
        // "create banner".
        EXPECT_EQ(sdk->calls[1].rfind("create banner", 0), 0u);
        EXPECT_TRUE(sdk->ads[old_view.id].destroyed);
        EXPECT_FALSE(sdk->ads[new_view.id].destroyed);
    }
    // Five kinds requested twice make ten views, and each second request destroys one, which
    // leaves five.
    EXPECT_EQ(sdk->live_banners(), 5);  // one per kind
}

TEST_F(GoogleBannersTest, HideAndDestroyActOnTheKindsViewOnly) {
    struct Case {
        const char* what;
        std::function<void()> request, hide, destroy;
        std::function<AdObject()> held;
    };
    // The lambdas capture the fixture by reference, and `held` looks the field up at call time, so
    // the same row serves before the request, after it and after the destroy.
    const Case cases[] = {
        {"first set, centre", [&] { first().RequestRectengleBanner(); }, [&] { first().HideRectengleBanner(); },
         [&] { first().DestroyBanner(); }, [&] { return first().bannerAd; }},
        {"first set, top", [&] { first().RequestRectengleBannerBotom(); }, [&] { first().HideRectengleBannerBottom(); },
         [&] { first().DestroyBannerBottom(); }, [&] { return first().BigBannerBotom; }},
        {"second set, centre", [&] { second().RequestRectengleBanner(); }, [&] { second().HideRectengleBanner(); },
         [&] { second().DestroyBanner(); }, [&] { return second().bannerAd; }},
    };
    // A bystander: this view exists during all three rounds, and the last check of the test
    // confirms that no rectangle's destroy reached it.
    first().RequestBottomBanner();
    const AdObject bottom = first().Bannerbottom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdk->calls.clear();
        // Nothing held: nothing to hide or destroy, and no line.
        const size_t mark = log_end();
        // Each rectangle is still unrequested at this point of its round, so both calls meet an
        // empty field.
        c.hide();
        c.destroy();
        EXPECT_TRUE(sdk->calls.empty());
        EXPECT_EQ(log_end(), mark);

        c.request();
        const AdObject view = c.held();
        sdk->calls.clear();
        c.hide();
        c.destroy();
        const std::string id = "#" + std::to_string(view.id);
        EXPECT_THAT(sdk->calls, ElementsAre("hide " + id, "destroy " + id));
        // Destroying must also clear the manager's field. That is what makes the repeated destroy
        // below a no-op, with the call count staying at 2 instead of a second "destroy" for the
        // same id.
        EXPECT_FALSE(c.held());
        c.destroy();
        EXPECT_EQ(sdk->calls.size(), 2u);
    }
    EXPECT_FALSE(sdk->ads[bottom.id].destroyed);
}

TEST_F(GoogleBannersTest, TheBottomBannerChainFollowsAdsPerameter) {
    struct Case {
        const char* ads_perameter;
        bool mediation;
    };
    // "1" and "5" pass the failure on to mediation. "15" contains both digits and still does not,
    // so the value is compared as a whole and not searched for a digit.
    const Case cases[] = {{"1", true}, {"5", true}, {"2", false}, {"3", false},
                          {"4", false}, {"6", false}, {"", false}, {"15", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads_perameter);
        set_switches(c.ads_perameter);
        first().RequestBottomBanner();
        // Cleared after the request, so the first set's own g1-banner is not counted and the list
        // holds just what the failure creates.
        sdk->calls.clear();
        const size_t mark = log_end();
        sdk->fail(first().Bannerbottom, GoogleAdEvent::FailedToLoad, "Network error");
        // The second set's bottom banner first, then the line.
        EXPECT_THAT(created_banners(), ElementsAre("g2-banner"));
        // "Banner is Load" comes from the second set's request, which runs inside the first set's
        // failure handler before that handler writes its message. Swapping the two steps in the
        // handler would reverse these lines.
        EXPECT_THAT(lines("", mark), ElementsAre("Banner is Load",
                                                        "HandleFailedToReceiveAd event received with message: "
                                                        "Network error"));
        const size_t before_second = log_end();
        sdk->calls.clear();
        sdk->fail(second().Bannerbottom);
        // The second set's failure does not turn back to the first set, so the two cannot keep
        // requesting each other in a loop. The chain either goes on to mediation or ends here.
        EXPECT_TRUE(created_banners().empty());
        EXPECT_EQ(lines("mediation: BannerInit", before_second).size(), c.mediation ? 1u : 0u);
        EXPECT_EQ(lines("HandleFailedToReceiveAd event received with message: No fill", before_second).size(), 1u);
    }
}

TEST_F(GoogleBannersTest, TheFirstSetsRectanglesRetryAfterEveryFailure) {
    // Rows 1 and 2 are the first set's centre and top rectangles. The braces copy the rows, so
    // they outlive the temporary tables returned by kinds().
    for (const BannerKind& k : {kinds()[1], kinds()[2]}) {
        SCOPED_TRACE(k.what);
        k.request(*this);
        sdk->calls.clear();
        // The view is looked up on each pass because a failure replaces it. Four failures give
        // four new views, so retrying does not stop after the first few.
        for (int i = 0; i < 4; ++i) sdk->fail(k.held(*this));
        EXPECT_THAT(created_banners(), ElementsAre(k.unit, k.unit, k.unit, k.unit));
        const AdObject view = k.held(*this);
        EXPECT_EQ(sdk->ads[view.id].position, k.position);
        // The comparison adds 0 or 1. The centre round expects 1 + 0 = 1 live view; the top round
        // expects 1 + 1 = 2, its own and the centre view filled in the round before. More would
        // mean that a retry left a failed view behind.
        EXPECT_EQ(sdk->live_banners(), 1 + (k.position == AdPosition::Top));  // the centre one stays from before
        sdk->fill(view);
        // Still the four from the failures: a fill ends the retrying and requests nothing more.
        EXPECT_EQ(created_banners().size(), 4u);
    }
}

TEST_F(GoogleBannersTest, TheSecondSetsRectangleMakesWayForItsBottomBanner) {
    // "1" is one of the values that let a failed bottom banner of the second set go on to
    // mediation, which the last check needs.
    set_switches("1");
    second().RequestRectengleBanner();
    sdk->calls.clear();
    const size_t mark = log_end();
    sdk->fail(second().bannerAd);
    // Unlike the first set's rectangles, this one is not requested again: the single new view has
    // the bottom unit, not g2-rect.
    EXPECT_THAT(created_banners(), ElementsAre("g2-banner"));
    EXPECT_EQ(sdk->ads[second().Bannerbottom.id].position, AdPosition::Bottom);
    // ... which joins the bottom-banner chain.
    sdk->fail(second().Bannerbottom);
    // The calls were not cleared in between, so the one entry is still the bottom banner from the
    // first failure; the second failure created no view.
    EXPECT_EQ(created_banners().size(), 1u);
    EXPECT_EQ(lines("mediation: BannerInit", mark).size(), 1u);
}

TEST_F(GoogleBannersTest, AFailedBottomBannerWithoutTheSecondSetSaysSo) {
    rt.world().destroy(second());
    // The destroyed manager goes away by the end of a frame, so one must run before the failure
    // below; otherwise the first set could still find it.
    rt.frame();
    first().RequestBottomBanner();
    sdk->calls.clear();
    sdk->fail(first().Bannerbottom);
    // With the second set gone the chain stops at this step: the first set neither creates a view
    // nor retries its own, and the log line names the skipped operation.
    EXPECT_TRUE(created_banners().empty());
    EXPECT_EQ(lines("GoogleAdsManager1 is absent: RequestBottomBanner skipped").size(), 1u);
}

}  // namespace
}  // namespace wrapline::testing
