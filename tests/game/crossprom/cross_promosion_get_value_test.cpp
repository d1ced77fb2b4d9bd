// Reading the promotion feed and handing its games over to the shared data.
#include "game/crossprom/cross_promosion_get_value.h"

#include "crossprom_fixture.h"

namespace wrapline {
namespace {

using testing::CrossPromTest;

// The count is pasted into the JSON as given, so the caller picks its type: R"("2")" yields quoted
// text and plain "2" a bare number, while can_show is quoted here. The address and package are
// built from the entry's name, so a test can tell the entries apart.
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
    // The object is off while the component is added, so m_option already names "Promo" when it
    // awakes and the feed fills the list that promo refers to. Waking also empties that list and
    // sends a request, which fails with "HTTP 404" unless a test has scripted an answer.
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

// Case "9" with three entries shows that a count beyond the list is cut to its length, and "-2"
// that a negative count hands over nothing, like zero.
TEST_F(CrossPromFeedTest, TheCountDecidesHowManyEntriesAreHandedOverInOrder) {
    using Names = std::vector<std::string>;
    struct Case {
        std::string count;
        int entries;
        Names handed;
    };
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
    // This reads what the last case left: count "2" of five entries gives Game0 and Game1, so
    // index 1 is Game1. Reordering the cases would break it. 2.5 has an exact float value, so
    // plain equality holds.
    const GameAd& g = promo.m_PromoGamesList.at(1);
    EXPECT_EQ(g.m_AndroidUrl, "market://Game1");
    EXPECT_EQ(g.m_PackageID, "pkg.Game1");
    EXPECT_EQ(g.m_ChanceWeight, 2.5f);
    EXPECT_EQ(g.m_Color, "#aabbcc");
    EXPECT_EQ(g.m_ImageUrls, "content://promo/videos/orbit_run.mp4");
}

TEST_F(CrossPromFeedTest, TheVersionKeyHoldsTheLastNameHandedOverAndCanShowChangesNothing) {
    CrossPromosionGetValue& f = make_feed();
    promo.m_PromoGamesList.clear();
    f.processJsonData(feed(R"("3")", 5, "false"));
    // Three of five entries are handed over, so the last name is Game2 and not Game4. The key ends
    // in the version "1.4" that the fixture's options set.
    EXPECT_EQ(rt.store().get_text("CrossProm1.4"), "Game2");
    EXPECT_EQ(promo.m_PromoGamesList.size(), 3u);
}

TEST_F(CrossPromFeedTest, BadAnswersHandNothingOverWithAClearLine) {
    CrossPromosionGetValue& f = make_feed();
    // The refusals cover broken JSON, a missing or null count, a top level that is a list, and
    // counts that aren't integer text: "two", "2.0", a blank, and feed("2", 2), whose bare number
    // is refused though the text "2" is accepted.
    for (std::string answer : {std::string("{not json"), std::string(R"({"Apps":[]})"), feed(R"("two")", 2),
                               feed("2", 2), std::string("[1,2]"), std::string(R"({"numOfAdsToShow":null,"Apps":[]})"),
                               feed(R"("2.0")", 2), feed(R"(" ")", 2)}) {
        promo.m_PromoGamesList.clear();
        // The log keeps growing over the loop, so the line is counted as a difference, one for
        // each answer.
        const size_t before = logged("CrossPromosionGetValue: nothing handed over");
        f.processJsonData(answer);
        EXPECT_TRUE(promo.m_PromoGamesList.empty()) << answer;
        EXPECT_EQ(logged("CrossPromosionGetValue: nothing handed over") - before, 1u) << answer;
    }
}

// One null or non-text value anywhere hid every game, and a count of " 2"
// was refused. A value of the wrong type reads as empty (a weight as 0);
// only bad JSON or a count that is missing or no integer hands nothing over.
TEST_F(CrossPromFeedTest, AValueOfTheWrongTypeReadsAsEmptyAndBlanksRoundTheCountAreFine) {
    CrossPromosionGetValue& f = make_feed();
    struct Case {
        const char* what;
        std::string answer;
        size_t handed;
    };
    const std::string kite = R"({"m_Name":"Kite","m_PackageID":"kite","m_ChanceWeight":2})";
    // An "Apps" of the wrong type hands over nothing yet isn't logged as a refusal. The entry 7
    // still takes one of the two places, so [7, kite] gives two games.
    const std::vector<Case> cases = {
        {"null canShow", R"({"canShow":null,"numOfAdsToShow":"1","Apps":[)" + kite + "]}", 1},
        {"numeric canShow", R"({"canShow":1,"numOfAdsToShow":"1","Apps":[)" + kite + "]}", 1},
        {"blank before the count", R"({"numOfAdsToShow":" 2","Apps":[)" + kite + "," + kite + "]}", 2},
        {"blanks round the count", R"({"numOfAdsToShow":"\t2 \n","Apps":[)" + kite + "," + kite + "]}", 2},
        {"Apps not a list", R"({"numOfAdsToShow":"2","Apps":{"m_Name":"Kite"}})", 0},
        {"an entry that is no object", R"({"numOfAdsToShow":"2","Apps":[7,)" + kite + "]}", 2},
    };
    for (const Case& c : cases) {
        promo.m_PromoGamesList.clear();
        const size_t refused = logged("nothing handed over");
        f.processJsonData(c.answer);
        EXPECT_EQ(promo.m_PromoGamesList.size(), c.handed) << c.what;
        EXPECT_EQ(logged("nothing handed over"), refused) << c.what;
    }
    promo.m_PromoGamesList.clear();
    f.processJsonData(R"({"numOfAdsToShow":"1","Apps":[{"m_Name":5,"m_Color":null,"m_Description":["d"],)"
                      R"("m_AndroidUrl":{},"m_PackageID":"kite","m_ImageUrls":true,"m_ChanceWeight":"3"}]})");
    ASSERT_EQ(promo.m_PromoGamesList.size(), 1u);
    const GameAd& g = promo.m_PromoGamesList[0];
    EXPECT_EQ(g.m_Name + g.m_Color + g.m_Description + g.m_AndroidUrl + g.m_ImageUrls, "");
    EXPECT_EQ(g.m_PackageID, "kite");
    // The quoted "3" is text where a number belongs, so the weight is 0 and not 3.
    EXPECT_EQ(g.m_ChanceWeight, 0.f);
}

TEST_F(CrossPromFeedTest, ALongAnswerIsLoggedCutWithItsLength) {
    CrossPromosionGetValue& f = make_feed();
    // Blanks after the closing brace are valid JSON, so the padding makes the answer long for the
    // log without spoiling it for the parser.
    const std::string answer = feed(R"("1")", 1) + std::string(10000, ' ');
    f.processJsonData(answer);
    EXPECT_EQ(promo.m_PromoGamesList.size(), 1u);
    EXPECT_EQ(logged(" ... [cut: " + std::to_string(answer.size()) + " bytes in all]"), 1u);
    // The extra 40 leaves room for the cut mark, which takes 30 characters with a five-digit size.
    for (const LogLine& line : rt.log().lines()) EXPECT_LE(line.text.size(), kLongestLogText + 40);
}

TEST_F(CrossPromFeedTest, CreationBuildsTheAddressEmptiesTheListAndRetriesAFailedRequest) {
    promo.m_PromoGamesList = {testing::game("Old", "old")};
    CrossPromosionGetValue& f = make_feed();
    EXPECT_EQ(f.jsonURL, rt.promo_base_url() + "api_cross_promotion.php?package=com.wrapline.game");
    EXPECT_TRUE(promo.m_PromoGamesList.empty());
    EXPECT_EQ(logged(f.jsonURL), 1u);
    // Every ask fails here ("HTTP 404"): the feed asks again, a second later.
    rt.run_seconds(1.5);
    EXPECT_EQ(logged("not Work"), 2u);
    EXPECT_TRUE(promo.m_PromoGamesList.empty());
}

// An hour offline sent 214,800 requests, one a frame. The retries wait 1 s,
// then twice as long each time, up to 60 s.
TEST_F(CrossPromFeedTest, FailedRequestsAreSpacedOutDoublingUpToAMinute) {
    make_feed();
    rt.run_seconds(400);
    const std::vector<double>& at = answers->asked_at;
    // The last ask is at 363 s; the next would come at 423 s, past the 400 s run. The sixth
    // doubling would give 64 s, which the limit turns into 60.
    ASSERT_EQ(at.size(), 12u);  // 0, 1, 3, 7, 15, 31, 63, 123, 183, 243, 303, 363
    const std::vector<double> waits = {1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60};
    for (size_t i = 0; i + 1 < at.size(); ++i)
        EXPECT_NEAR(at[i + 1] - at[i], waits[i], 0.05) << "after ask " << i;
}

}  // namespace
}  // namespace wrapline

namespace wrapline {
namespace {

class CrossPromFeedServerTest : public testing::CrossPromTest {};

TEST_F(CrossPromFeedServerTest, AnErrorThenSuccessHandsTheGamesOverOnce) {
    const std::string url = rt.promo_base_url() + "api_cross_promotion.php?package=com.wrapline.game";
    // Both answers are queued before the feed awakes, since it asks at once: the error meets the
    // ask at 0 s and the body meets the retry at 1 s, inside the 1.2 s run.
    answers->add(url, HttpResult::failed("HTTP 500", 500));
    answers->add(url, testing::ScriptedAnswers::body(feed(R"("2")", 2)));
    controller.m_OfflineMode = true;  // no refresh in this test
    GameObject& object = rt.world().create_object("Feed");
    object.set_active(false);
    object.add_component<CrossPromosionGetValue>().m_option.name = "Promo";
    object.set_active(true);
    rt.run_seconds(1.2);
    EXPECT_EQ(answers->asked, (std::vector<std::string>{url, url}));
    EXPECT_EQ(logged("not Work"), 1u);
    EXPECT_EQ(logged("HTTP 500"), 1u);
    ASSERT_EQ(promo.m_PromoGamesList.size(), 2u);
    EXPECT_EQ(promo.m_PromoGamesList[1].m_Name, "Game1");
}

}  // namespace
}  // namespace wrapline
