// Reading the promotion feed and handing its games over to the shared data.
#include "crossprom/cross_promosion_get_value.h"

#include "crossprom_fixture.h"

namespace wrapline {
namespace {

using testing::CrossPromTest;

// The count goes in exactly as given, so the caller supplies the quotes: "\"2\"" makes a JSON
// string and "2" a JSON number, which the reader treats differently. Entries are named Game0,
// Game1 and so on, so a test can tell which were taken and in what order.
std::string feed(const std::string& count, int entries, const std::string& can_show = "true") {
    std::string apps;
    for (int i = 0; i < entries; ++i) {
        if (i) apps += ",";
        const std::string n = "Game" + std::to_string(i);
        apps += R"({"m_Name":")" + n + R"(","m_Color":"#aabbcc","m_Description":"d","m_AndroidUrl":"market://)" + n +
                R"(","m_PackageID":"pkg.)" + n + R"(","m_ImageUrls":"content://promo/videos/orbit_run.mp4","m_ChanceWeight":2.5})";
    }
    return R"({"canShow":")" + can_show + R"(","numOfAdsToShow":)" + count + R"(,"Apps":[)" + apps + "]}";
}

class CrossPromFeedTest : public CrossPromTest {
protected:
    // Waking the component empties the shared list, so a test that needs games in it must add them
    // after this call.
    CrossPromosionGetValue& make_feed() {
        // Awoken with its field set, as a scene makes it.
        GameObject& object = rt.world().create_object("Feed");
        object.set_active(false);
        auto& f = object.add_component<CrossPromosionGetValue>();
        f.m_option.name = "Promo";
        object.set_active(true);
        return f;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& g : promo.m_PromoGamesList) out.push_back(g.m_Name);
        return out;
    }
};

TEST_F(CrossPromFeedTest, TheCountDecidesHowManyEntriesAreHandedOverInOrder) {
    using Names = std::vector<std::string>;
    struct Case {
        std::string count;
        int entries;
        Names handed;
    };
    // The count is held between nothing and the number of entries: -2 gives none, 9 of 3 gives all
    // three, and 2 of 5 gives the first two.
    const std::vector<Case> cases = {
        {R"("0")", 3, {}},
        {R"("-2")", 3, {}},
        {R"("9")", 3, {"Game0", "Game1", "Game2"}},
        {R"("2")", 5, {"Game0", "Game1"}},
    };
    CrossPromosionGetValue& f = make_feed();
    for (const Case& c : cases) {
        promo.m_PromoGamesList.clear();
        f.processJsonData(feed(c.count, c.entries));
        EXPECT_EQ(names(), c.handed) << c.count;
    }
    // The list still holds the last row's two games, so index 1 is Game1; a new last row would
    // change what is checked here.
    const GameAd& g = promo.m_PromoGamesList.at(1);
    EXPECT_EQ(g.m_AndroidUrl, "market://Game1");
    EXPECT_EQ(g.m_PackageID, "pkg.Game1");
    // 2.5 has an exact float value, so a plain comparison will do.
    EXPECT_EQ(g.m_ChanceWeight, 2.5f);
    EXPECT_EQ(g.m_Color, "#aabbcc");
    EXPECT_EQ(g.m_ImageUrls, "content://promo/videos/orbit_run.mp4");
}

TEST_F(CrossPromFeedTest, TheVersionKeyHoldsTheLastNameHandedOverAndCanShowChangesNothing) {
    CrossPromosionGetValue& f = make_feed();
    promo.m_PromoGamesList.clear();
    // With 3 of 5 entries the last name handed over is Game2, not the feed's last, Game4. The 1.4
    // in the key is the version set in the fixture's options.
    f.processJsonData(feed(R"("3")", 5, "false"));
    EXPECT_EQ(rt.store().get_text("CrossProm1.4"), "Game2");
    EXPECT_EQ(promo.m_PromoGamesList.size(), 3u);
}

TEST_F(CrossPromFeedTest, BadAnswersHandNothingOverWithAClearLine) {
    CrossPromosionGetValue& f = make_feed();
    // In order: broken JSON, no count, a count that is no number, a count without quotes, a list
    // at the top, and a name that is not text.
    for (std::string answer : {std::string("{not json"), std::string(R"({"Apps":[]})"), feed(R"("two")", 2),
                               feed("2", 2), std::string("[1,2]"), std::string(R"({"numOfAdsToShow":"1","Apps":[{"m_Name":5}]})")}) {
        promo.m_PromoGamesList.clear();
        const size_t before = logged("CrossPromosionGetValue: nothing handed over");
        f.processJsonData(answer);
        EXPECT_TRUE(promo.m_PromoGamesList.empty()) << answer;
        // One line per answer, whichever part of it was wrong.
        EXPECT_EQ(logged("CrossPromosionGetValue: nothing handed over") - before, 1u) << answer;
    }
}

TEST_F(CrossPromFeedTest, CreationBuildsTheAddressEmptiesTheListAndRetriesAFailedRequest) {
    promo.m_PromoGamesList = {testing::game("Old", "old")};
    CrossPromosionGetValue& f = make_feed();
    // The package in the address is the runtime's package_id.
    EXPECT_EQ(f.jsonURL, rt.promo_base_url() + "api_cross_promotion.php?package=com.wrapline.game");
    EXPECT_TRUE(promo.m_PromoGamesList.empty());
    EXPECT_EQ(logged(f.jsonURL), 1u);
    // The test runtime has no network: the feed is asked again every frame.
    rt.run_frames(3);
    // No answer is scripted for this address, so each request fails; a second failure proves that
    // it was asked again.
    EXPECT_GE(logged("not Work"), 2u);
    EXPECT_TRUE(promo.m_PromoGamesList.empty());
}

}  // namespace
}  // namespace wrapline

namespace wrapline {
namespace {

class CrossPromFeedServerTest : public testing::CrossPromTest {};

TEST_F(CrossPromFeedServerTest, AnErrorThenSuccessHandsTheGamesOverOnce) {
    const std::string url = rt.promo_base_url() + "api_cross_promotion.php?package=com.wrapline.game";
    // The answers are used in the order they were added, so the first request fails and the repeat
    // succeeds.
    answers->add(url, HttpResult::failed("HTTP 500", 500));
    answers->add(url, testing::ScriptedAnswers::body(feed(R"("2")", 2)));
    // Downloads would put their own addresses into the list of asked ones, which is compared in
    // full below.
    controller.m_OfflineMode = true;  // no refresh in this test
    GameObject& object = rt.world().create_object("Feed");
    object.set_active(false);
    object.add_component<CrossPromosionGetValue>().m_option.name = "Promo";
    object.set_active(true);
    // More frames than the two requests need, so a third request after the success would show up.
    rt.run_frames(4);
    EXPECT_EQ(answers->asked, (std::vector<std::string>{url, url}));
    EXPECT_EQ(logged("not Work"), 1u);
    EXPECT_EQ(logged("HTTP 500"), 1u);
    ASSERT_EQ(promo.m_PromoGamesList.size(), 2u);
    EXPECT_EQ(promo.m_PromoGamesList[1].m_Name, "Game1");
}

}  // namespace
}  // namespace wrapline
