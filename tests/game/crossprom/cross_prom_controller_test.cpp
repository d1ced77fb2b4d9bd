// Picking and showing a promoted game, closing and downloading, and when the
// cached videos are due a refresh.
#include "game/crossprom/cross_prom_controller.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "game/crossprom/cross_prom_static_data.h"
#include "crossprom_fixture.h"
#include "engine/java/java_player.h"
#include "engine/java/unavailable_java_host.h"
#include "support/in_process_world.h"

namespace wrapline {
namespace {

using testing::CrossPromTest;
using testing::game;

// Drives the promotion controller and its game list through four stages: picking a game, showing
// it on a panel with its buttons, refreshing the cached videos, and zeroing the weight of games
// already installed. A pick becomes the chosen ad only if it is not the app itself, is not the
// game now shown and has a video file in the cache. Each group adds its setup to one shared
// fixture, and most outcomes are read from the log, the preference store or the cache folder.
// Timers, downloads and Java answers move on only while frames run, so the checks follow
// run_frames(), run_seconds() or settle().
class CrossPromPickTest : public CrossPromTest {};

TEST_F(CrossPromPickTest, WeightedPicksFollowTheIntervalsAndFallBackToTheFirstGameWithTheErrorLine) {
    struct Case {
        std::vector<float> weights;
        std::string picked;
        size_t errors;
    };
    // With weights 0, 0, 5 the line is 5 long and belongs to C alone. All zeros leave no interval
    // to hit, so the first game is returned with the error line. The last row also returns A, but
    // with no error, which tells a real pick from the fallback.
    const std::vector<Case> cases = {
        {{0, 0, 5}, "C", 0},
        {{0, 0, 0}, "A", 1},
        {{1, 0, 0}, "A", 0},
    };
    for (const Case& c : cases) {
        promo.m_PromoGamesList.clear();
        const char* names[] = {"A", "B", "C"};
        for (size_t i = 0; i < c.weights.size(); ++i) promo.m_PromoGamesList.push_back(game(names[i], names[i], c.weights[i]));
        // The log keeps the lines of earlier rows, so the count before the pick is subtracted.
        const size_t before = logged("Item couldn't be picked... Be sure that you have at least one Promo Game");
        EXPECT_EQ(promo.GetRandomAd(true).m_Name, c.picked);
        EXPECT_EQ(logged("Item couldn't be picked... Be sure that you have at least one Promo Game") - before, c.errors);
    }
    // The intervals lie end to end on the cumulative line.
    promo.m_PromoGamesList = {game("A", "a", 2), game("B", "b", 0), game("C", "c", 6)};
    // The pick also writes the ranges: 2, 0 and 6 add up to 8, so A gets 0 to 2, B an empty range
    // at 2, and C 2 to 8, which is 6 / 8 = 75 percent.
    promo.GetRandomAd(true);
    EXPECT_EQ(promo.m_PromoGamesList[2].m_Probability.m_ChanceRangeFrom, 2);
    EXPECT_EQ(promo.m_PromoGamesList[2].m_Probability.m_ChanceRangeTo, 8);
    EXPECT_EQ(promo.m_PromoGamesList[2].m_Probability.m_ChancePercent, 75);
}

TEST_F(CrossPromPickTest, ANegativeWeightIsWarnedOnceAndResetToZero) {
    promo.m_PromoGamesList = {game("A", "a", -3), game("B", "b", 4)};
    // The first pick turns -3 into 0 and warns; the other four find 0 and stay silent. With A's
    // range empty, the whole line of 4 belongs to B.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(promo.GetRandomAd(true).m_Name, "B");
    EXPECT_EQ(promo.m_PromoGamesList[0].m_ChanceWeight, 0);
    EXPECT_EQ(logged("You can't have negative weight on an item. Reseting item's weight to 0."), 1u);
}

TEST_F(CrossPromPickTest, UniformPicksReachEveryGame) {
    promo.m_PromoGamesList = {game("A", "a", 0), game("B", "b", 0), game("C", "c", 0)};
    std::set<std::string> seen;
    // All weights are 0, which a uniform pick ignores. Sixty draws miss a given game with a chance
    // of (2/3)^60, about 3 in 100 billion, so the test does not depend on luck.
    for (int i = 0; i < 60; ++i) seen.insert(promo.GetRandomAd(false).m_Name);
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(CrossPromPickTest, ShowAdShowsNothingWhenNoPickCanPassAndNeverLoops) {
    // The three lines tell the reasons apart: no game is left once the app itself is ruled out,
    // the only one left is already on the panel, or another one is possible but 100 draws did not
    // bring it up.
    constexpr const char* kNone = "no listed game can be shown";
    constexpr const char* kOnlyShown = "no game but the one shown can be picked: nothing new to show";
    constexpr const char* kGaveUp = "no game but the one shown came up in 100 picks: nothing new to show";
    struct Case {
        const char* what;
        std::vector<GameAd> list;
        bool weighted;
        std::optional<std::string> shown_before;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"only the app itself", {game("Self", "com.wrapline.game")}, true, {}, kNone},
        {"only the app itself, uniform", {game("Self", "com.wrapline.game")}, false, {}, kNone},
        {"the app and the game now shown", {game("Self", "com.wrapline.game"), game("Kite", "kite")}, true, "kite",
         kOnlyShown},
        {"the app and the game now shown, uniform",
         {game("Self", "com.wrapline.game"), game("Kite", "kite")}, false, "kite", kOnlyShown},
        {"the only weighted game is shown", {game("Kite", "kite", 5), game("Orbit", "orbit", 0)}, true, "kite",
         kOnlyShown},
        // Summed in float the second range is empty, and picking again
        // looped for ever; in double it is one no draw can land inside.
        {"a weight of 1 beside 16777216, the big one shown", {game("Kite", "kite", 16777216), game("Orbit", "orbit", 1)},
         true, "kite", kGaveUp},
        // 1 + 1e-30 is 1 even in double: only the app can come up.
        {"the app at 1 beside 1e-30", {game("Self", "com.wrapline.game", 1), game("Orbit", "orbit", 1e-30f)}, true, {},
         kNone},
    };
    // Every game has its file, so a missing video cannot be why nothing is shown.
    cache("Self");
    cache("Kite");
    cache("Orbit");
    for (const Case& c : cases) {
        promo.m_PromoGamesList = c.list;
        controller.m_WeightedRandom = c.weighted;
        controller.m_ChosenAd.reset();
        // Puts Kite on the panel as far as the controller knows, without going through a real
        // show.
        if (c.shown_before) controller.m_ChosenAd = game("Kite", *c.shown_before);
        const size_t before = logged(c.line);
        controller.ShowAd();
        EXPECT_EQ(logged(c.line) - before, 1u) << c.what;
        // A failed search must leave the chosen ad alone: Kite stays chosen if it was on the
        // panel, and otherwise nothing is.
        EXPECT_EQ(controller.m_ChosenAd ? controller.m_ChosenAd->m_Name : "", c.shown_before ? "Kite" : "") << c.what;
    }
}

TEST_F(CrossPromPickTest, WeightsSummedInDoubleLetASmallWeightBesideAHugeOneComeUp) {
    // 16777216 + 3 is 16777220 in float: the small game's range would hold
    // one float at most. In double it holds three units of the line.
    promo.m_PromoGamesList = {game("Kite", "kite", 16777216), game("Orbit", "orbit", 3)};
    // One flag per listed game, in list order, telling whether a draw could bring it up at all.
    // ShowAd can use that to stop before drawing.
    EXPECT_EQ(promo.pickable(true), (std::vector<bool>{true, true}));
    promo.GetRandomAd(true);
    EXPECT_EQ(promo.m_PromoGamesList[1].m_Probability.m_ChanceRangeFrom, 16777216.f);
    // The sum in double is 16777219, but the field is a float, which near this size holds only
    // even numbers. Storing it rounds to 16777220, so the stored range looks 4 wide although the
    // pick worked with 3.
    EXPECT_EQ(promo.m_PromoGamesList[1].m_Probability.m_ChanceRangeTo, 16777220.f);
    promo.m_PromoGamesList = {game("Self", "com.wrapline.game", 1), game("Orbit", "orbit", 1e-30f)};
    EXPECT_EQ(promo.pickable(true), (std::vector<bool>{true, false}));
}

TEST_F(CrossPromPickTest, ShowAdFillsThePanelFromTheCachedGame) {
    GameObject& panel = rt.world().create_object("Panel");
    controller.m_AdGameObject = ObjectRef(&panel);
    auto& title = rt.world().create_object("Title", &panel).add_component<Text>();
    auto& description = rt.world().create_object("Description", &panel).add_component<Text>();
    auto& bg = rt.world().create_object("Bg", &panel).add_component<Graphic>();
    auto& video = rt.world().create_object("Video", &panel).add_component<VideoPlayer>();
    controller.m_Title = Ref<Text>(&title);
    controller.m_Description = Ref<Text>(&description);
    controller.m_BgForColor = Ref<Graphic>(&bg);
    controller.m_video = Ref<VideoPlayer>(&video);
    // Hidden first, so that the active panel checked below is the work of ShowAd.
    panel.set_active(false);
    // Five draws in six fall on the app itself, which is cached as well. ShowAd has to pass over
    // it and still end up with Kite.
    promo.m_PromoGamesList = {game("Self", "com.wrapline.game", 5), game("Kite", "kite", 1)};
    cache("Kite");
    cache("Self");
    controller.ShowAd();
    ASSERT_TRUE(controller.m_ChosenAd);
    EXPECT_EQ(controller.m_ChosenAd->m_Name, "Kite");
    EXPECT_TRUE(panel.active_self());
    EXPECT_EQ(title.text, "Kite");
    EXPECT_EQ(description.text, "Kite description");
    EXPECT_EQ(video.url, "CustomAds/Kite/Kite.mp4");
    EXPECT_TRUE(video.is_playing());
    Color expected;
    ASSERT_TRUE(parse_color("#102030", expected));
    // The colour reaches the game as text and is parsed on the way to the panel, so the comparison
    // is with the parsed value.
    EXPECT_EQ(bg.color, expected);
}

TEST_F(CrossPromPickTest, APickedGameWithoutACachedFileEndsShowAdEvenWhenOthersHaveFiles) {
    promo.m_PromoGamesList = {game("Kite", "kite", 5), game("Orbit", "orbit", 0)};
    cache("Orbit");
    // Only Kite can be drawn, since Orbit has weight 0. ShowAd gives up at the missing file and
    // does not go on to look for a game that has one.
    controller.ShowAd();
    EXPECT_FALSE(controller.m_ChosenAd);
    EXPECT_EQ(logged("False"), 1u);
    // Looking for the video creates the game's folder, even though there is no file to put in it
    // yet.
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "CustomAds/Kite"));
}

TEST_F(CrossPromPickTest, NamesThatAreNotOnePathComponentGetNoFolderAndAreNeverShown) {
    // A name becomes both the folder and the file name, so separators of either kind, the dot
    // names and the empty name are refused before any path is built. Otherwise "../x" would lead
    // out of CustomAds.
    for (std::string name : {"a/b", "a\\b", "..", ".", "", "../x", "../../etc/x"}) {
        EXPECT_FALSE(promo.GetImagePath(name)) << name;
        EXPECT_FALSE(promo.SetVideoPath(name, "bytes")) << name;
        promo.m_PromoGamesList = {game(name, "pkg", 1)};
        controller.ShowAd();
        EXPECT_FALSE(controller.m_ChosenAd) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(data.path() / "CustomAds/a"));
    // The backslash is an ordinary character on some platforms, where it would make a folder with
    // this literal name, so that is checked as well.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "CustomAds" / "a\\b"));
    EXPECT_EQ(promo.GetImagePath("Kite").value_or(""), "CustomAds/Kite/Kite.mp4");
}

// One component, but one no file system likes: a name far past the longest
// a folder may have, and bytes that are not UTF-8. Nothing lands outside the
// cache, and nothing is shown.
TEST_F(CrossPromPickTest, OverlongAndNonUtf8NamesStayInsideTheCache) {
    for (std::string name : {std::string(5000, 'n'), std::string("\xff\xfe\x80name"), std::string("\xc3\x28")}) {
        SCOPED_TRACE(name.size());
        // The result is deliberately left open, because file systems differ in what they accept.
        // What counts is where anything written ends up, which the loops below examine.
        promo.SetVideoPath(name, "bytes");
        promo.m_PromoGamesList = {game(name, "pkg", 1)};
        controller.ShowAd();
    }
    for (auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string top = entry.path().filename().string();
        // Beside the cache folder only the preference database may appear; the prefix match also
        // admits the side files SQLite keeps next to it.
        EXPECT_TRUE(top == "CustomAds" || top.rfind("prefs.sqlite", 0) == 0) << top;
    }
    // Common file systems stop at 255 bytes for one name, so the 5000-character name must not
    // appear in full.
    for (auto& entry : std::filesystem::recursive_directory_iterator(data.path() / "CustomAds"))
        EXPECT_LT(entry.path().filename().string().size(), 256u);
}

class CrossPromButtonsTest : public CrossPromTest {
protected:
    // Can be created in the initialiser because rt belongs to the base class, which is constructed
    // before this member.
    GameObject& panel = rt.world().create_object("Panel");
    void SetUp() override {
        controller.m_AdGameObject = ObjectRef(&panel);
        promo.m_PromoGamesList = {game("Kite", "kite"), game("Orbit", "orbit")};
        cache("Kite");
        cache("Orbit");
    }
};

TEST_F(CrossPromButtonsTest, QuitWithoutTheSwitchLeavesThePanelAsItIs) {
    // The switch has to be exactly "true": "TRUE" counts as off, like an empty value.
    for (std::string value : {"", "false", "TRUE"}) {
        hub.BigNAtive = value;
        panel.set_active(true);
        controller.OnQuitClick();
        EXPECT_TRUE(panel.active_self()) << value;
        // The switch governs the next game as well as the close button, so the timer's 0.1 s
        // passes here and still nothing is chosen.
        controller.InvokeNewAd();
        rt.run_seconds(0.2);
        EXPECT_FALSE(controller.m_ChosenAd) << value;
    }
    EXPECT_EQ(logged("On Quit Click"), 0u);
}

TEST_F(CrossPromButtonsTest, QuitHidesThePanelAndShowsTheNextGameATenthOfASecondLater) {
    hub.BigNAtive = "true";
    // With true the game is shown within the call. Without an argument, or with false, it waits
    // for the 0.1 s timer.
    controller.InvokeNewAd(true);
    ASSERT_TRUE(controller.m_ChosenAd);
    const std::string first = controller.m_ChosenAd->m_Name;
    controller.OnQuitClick();
    EXPECT_FALSE(panel.active_self());
    EXPECT_EQ(logged("On Quit Click"), 1u);
    EXPECT_EQ(logged("Invoking new ad"), 1u);
    // OnQuitClick() has already started the timer, so this call has to join it. A second timer
    // would show a third panel and push the count below past two.
    controller.InvokeNewAd();  // one pending timer, not two
    rt.run_seconds(0.2);
    EXPECT_TRUE(panel.active_self());
    // With two games listed, the one just closed is ruled out, so the other must follow.
    EXPECT_NE(controller.m_ChosenAd->m_Name, first);
    EXPECT_EQ(logged("ShowAd: showing the panel"), 2u);
}

// Closing showed the next game a tenth of a second later for ever, over the
// menu's buttons. The rotation stays, but only until every game that could
// be shown has been: then Close closes.
TEST_F(CrossPromButtonsTest, CloseClosesOnceEveryGameHasBeenShownSinceThePanelOpened) {
    hub.BigNAtive = "true";
    // Neither the app itself nor a game without a cached video ever shows,
    // so neither is waited for.
    promo.m_PromoGamesList.push_back(game("Self", "com.wrapline.game"));
    promo.m_PromoGamesList.push_back(game("Uncached", "uncached", 0));
    // Cached, so that it is left out for being the app itself and not for lack of a file.
    cache("Self");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        controller.InvokeNewAd(true);
        ASSERT_TRUE(panel.active_self());
        std::set<std::string> shown{controller.m_ChosenAd->m_Name};
        controller.OnQuitClick();
        rt.run_seconds(0.2);
        ASSERT_TRUE(panel.active_self());
        shown.insert(controller.m_ChosenAd->m_Name);
        EXPECT_EQ(shown, (std::set<std::string>{"Kite", "Orbit"}));
        // Counted after both games have been on the panel; the second close must add none to it.
        const size_t shows = logged("ShowAd: showing the panel");
        controller.OnQuitClick();
        // The log runs on across rounds, so the line has been written once more in each. The
        // second round only gets here if reopening the panel clears the record of games already
        // shown.
        EXPECT_EQ(logged("every game has been shown: the panel stays closed"), size_t(round));
        // Ten times the usual delay, so a next game still waiting on the timer would have
        // appeared.
        rt.run_seconds(1);
        EXPECT_FALSE(panel.active_self());
        EXPECT_EQ(logged("ShowAd: showing the panel"), shows);
        // The promotion button opens it again, and the rotation starts anew.
    }
}

TEST_F(CrossPromButtonsTest, BackClosesThePanelAndNoGameFollows) {
    hub.BigNAtive = "true";
    controller.InvokeNewAd(true);
    ASSERT_TRUE(controller.panel_showing());
    controller.InvokeNewAd();  // a next game already waiting is dropped too
    controller.CloseByBack();
    EXPECT_FALSE(controller.panel_showing());
    rt.run_seconds(1);
    EXPECT_FALSE(panel.active_self());
    // The one show is the opening itself. Unlike OnQuitClick(), closing this way starts no timer
    // and drops the one already running.
    EXPECT_EQ(logged("ShowAd: showing the panel"), 1u);
}

TEST_F(CrossPromButtonsTest, DownloadOpensTheShownGamesAddressAndNothingBeforeAGameIsShown) {
    hub.BigNAtive = "true";
    // Before the first show there is no chosen ad to read an address from, so the click must do
    // nothing.
    controller.OnDownloadClick();
    EXPECT_EQ(logged("opened"), 0u);
    controller.InvokeNewAd(true);
    const std::string address = controller.m_ChosenAd->m_AndroidUrl;
    controller.OnDownloadClick();
    EXPECT_EQ(logged("opened " + address), 1u);
    // Downloading closes the panel as well; the player does not return to the same promotion.
    EXPECT_FALSE(panel.active_self());
}

TEST_F(CrossPromButtonsTest, DisablingCancelsThePendingGameAndStopsShowing) {
    hub.BigNAtive = "true";
    // Starts the timer only. Disabling has to cancel it, and 0.3 s is well past the moment it
    // would have fired.
    controller.InvokeNewAd();
    controller.DisableCrossProm();
    rt.run_seconds(0.3);
    EXPECT_FALSE(controller.m_ChosenAd);
}

class CrossPromRefreshTest : public CrossPromTest {
protected:
    void stored(std::optional<std::string> when, int status) {
        // An empty value leaves the key as it is instead of removing it, so a row without a date
        // works only while no date has been stored.
        if (when) rt.store().set_text("CrossPromLastUpdate", *when);
        rt.store().set_int("CrossPromLastUpdateStatus", status);
    }
    // Counts back from the runtime's own clock and writes the text with the same helper family
    // that reads it, so the ages match what the controller works out.
    std::string days_ago(int days) { return utc_text(rt.utc_now() - std::chrono::hours(24 * days)); }
};

TEST_F(CrossPromRefreshTest, DueByStatusAgeAndReadableDate) {
    struct Case {
        const char* what;
        std::optional<std::string> when;
        int status;
        bool due;
    };
    // With status 1 the age decides: two days are still fresh, three are due. Status 0 is due even
    // on the same day, and a date that cannot be read is treated like none, so a damaged entry
    // leads to a refresh and does not block it.
    const std::vector<Case> cases = {
        // First: the store keeps every key once set.
        {"no date", std::nullopt, 1, true},
        {"two days ago, status 1", days_ago(2), 1, false},
        {"three days ago, status 1", days_ago(3), 1, true},
        {"today, status 0", days_ago(0), 0, true},
        {"unreadable date", "yesterday-ish", 1, true},
    };
    for (const Case& c : cases) {
        stored(c.when, c.status);
        EXPECT_EQ(controller.IsUpdateTime(), c.due) << c.what;
    }
}

}  // namespace
}  // namespace wrapline

namespace wrapline {
namespace {

// Gives both listed games a video address that the scripted answers can serve. A test that adds no
// answer for one of them makes that download fail.
class CrossPromDownloadTest : public testing::CrossPromTest {
protected:
    void SetUp() override {
        for (const char* name : {"Kite", "Orbit"}) {
            GameAd g = testing::game(name, name);
            g.m_ImageUrls = std::string("http://videos.test/") + name + ".mp4";
            promo.m_PromoGamesList.push_back(g);
        }
    }
};

TEST_F(CrossPromDownloadTest, ARefreshCachesEveryVideoAndStoresWhenItBeganAndTheLastResult) {
    answers->add("http://videos.test/Kite.mp4", testing::ScriptedAnswers::body("kite video"));
    answers->add("http://videos.test/Orbit.mp4", testing::ScriptedAnswers::body("orbit video"));
    controller.CheckForUpdates();
    rt.run_frames(5);
    EXPECT_EQ(data.read("CustomAds/Kite/Kite.mp4"), "kite video");
    EXPECT_EQ(data.read("CustomAds/Orbit/Orbit.mp4"), "orbit video");
    EXPECT_EQ(rt.store().get_int("CrossPromLastUpdateStatus"), 1);
    ASSERT_TRUE(parse_utc_text(rt.store().get_text("CrossPromLastUpdate")));
    EXPECT_TRUE(controller.IsAdDownloed);
    // Status 1 together with the fresh date is what makes the next check decline; either alone
    // would leave the refresh due.
    EXPECT_FALSE(controller.IsUpdateTime());
    // Not due: no second pass.
    controller.CheckForUpdates();
    rt.run_frames(3);
    EXPECT_EQ(answers->asked.size(), 2u);
}

// The feed asks for a check after each entry: 8 entries started 8 refreshes,
// each a pass over the whole list (64 downloads).
TEST_F(CrossPromDownloadTest, ARefreshAskedWhileOneRunsIsFoldedIntoIt) {
    // The two games from SetUp() would add requests of their own and spoil the counts.
    promo.m_PromoGamesList.clear();
    for (int i = 0; i < 8; ++i) {
        GameAd g = testing::game("G" + std::to_string(i), "g" + std::to_string(i));
        g.m_ImageUrls = "http://videos.test/G" + std::to_string(i) + ".mp4";
        promo.m_PromoGamesList.push_back(g);
        answers->add(g.m_ImageUrls, testing::ScriptedAnswers::body("video"));
        // The first call starts a refresh while the list holds one entry, and the other seven are
        // folded into it. It still fetches all eight, so the running pass has to read the list as
        // it grows and not a copy from its start.
        controller.CheckForUpdates();
    }
    rt.run_frames(20);
    EXPECT_EQ(answers->asked.size(), 8u);
    EXPECT_EQ(logged("a refresh is running: this one is folded into it"), 7u);
    EXPECT_EQ(rt.store().get_int("CrossPromLastUpdateStatus"), 1);
    // Once it has ended, a refresh that is due runs again.
    rt.store().set_int("CrossPromLastUpdateStatus", 0);
    controller.CheckForUpdates();
    rt.run_frames(20);
    EXPECT_EQ(answers->asked.size(), 16u);
}

// An endless stream filled the disk, and a 100 MB "video" was cached.
TEST_F(CrossPromDownloadTest, AVideoMayTakeWhatTheCacheHasLeftUpToTheVideoCap) {
    // The runtime's own options, as a settings file would have set them.
    NetworkSettings& caps = const_cast<NetworkSettings&>(rt.options().network);
    caps.max_video_bytes = 100;
    caps.max_cache_bytes = 150;
    // No listed game owns this file, yet its 60 bytes count against the cache like any other.
    data.put("CustomAds/Other/Other.mp4", std::string(60, 'o'));
    data.put("CustomAds/Orbit/Orbit.mp4", std::string(40, 'x'));  // not counted against its own download
    answers->add("http://videos.test/Kite.mp4", testing::ScriptedAnswers::body(std::string(101, 'k')));
    answers->add("http://videos.test/Orbit.mp4", testing::ScriptedAnswers::body(std::string(90, 'r')));
    controller.CheckForUpdates();
    rt.run_frames(6);
    // Kite: 150 - 60 - 40 = 50 left, less than the cap; Orbit: 150 - 60 = 90.
    EXPECT_EQ(answers->limits, (std::vector<std::uint64_t>{50, 90}));
    // One byte over the cap, and well over the 50 left, the answer is dropped whole: no partial
    // file stays behind.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "CustomAds/Kite/Kite.mp4"));
    EXPECT_EQ(logged("the video of Kite is too big for the cache: dropped (body too large: over 50 bytes)"), 1u);
    // Exactly 90 bytes against a limit of 90 are accepted, and the new video replaces the old 40
    // bytes.
    EXPECT_EQ(data.read("CustomAds/Orbit/Orbit.mp4"), std::string(90, 'r'));
    // A full cache asks for nothing.
    caps.max_cache_bytes = 60;
    rt.store().set_int("CrossPromLastUpdateStatus", 0);
    controller.CheckForUpdates();
    rt.run_frames(6);
    EXPECT_EQ(answers->asked.size(), 2u);
    // The cache now holds 60 + 90 = 150 bytes, all of which count against Kite. Orbit's own 90 are
    // left out of its sum, which gives 60 of 60: reaching the limit already counts as full.
    EXPECT_EQ(logged("video of Kite not fetched: the video cache is full (150 of 60 bytes)"), 1u);
    EXPECT_EQ(logged("video of Orbit not fetched: the video cache is full (60 of 60 bytes)"), 1u);
}

TEST_F(CrossPromDownloadTest, AFailedLastDownloadKeepsTheOldFileAndLeavesTheRefreshDue) {
    data.put("CustomAds/Orbit/Orbit.mp4", "old orbit");
    // Only Kite gets an answer, so Orbit's download, the second and last, fails.
    answers->add("http://videos.test/Kite.mp4", testing::ScriptedAnswers::body("kite video"));
    controller.CheckForUpdates();
    rt.run_frames(5);
    EXPECT_EQ(data.read("CustomAds/Orbit/Orbit.mp4"), "old orbit");
    // The status follows the last download, so Kite's success does not count. With 0 stored, the
    // next check tries again although the date is fresh.
    EXPECT_EQ(rt.store().get_int("CrossPromLastUpdateStatus"), 0);
    EXPECT_TRUE(controller.IsUpdateTime());
}

TEST_F(CrossPromDownloadTest, NoRefreshOfflineInOfflineModeOrWithoutTheSharedData) {
    struct Case {
        const char* what;
        bool online, offline_mode;
        std::string options;
    };
    // Each row takes away one condition and leaves the other two met, so each is shown to stop the
    // refresh by itself. An empty asset name is how missing shared data looks here.
    for (const Case& c : {Case{"no network", false, false, "Promo"}, Case{"offline mode", true, true, "Promo"},
                          Case{"no shared data", true, false, ""}}) {
        rt.set_online(c.online);
        controller.m_OfflineMode = c.offline_mode;
        controller.m_OptionsAsset.name = c.options;
        controller.CheckForUpdates();
        rt.run_frames(3);
        EXPECT_TRUE(answers->asked.empty()) << c.what;
    }
}

TEST_F(CrossPromDownloadTest, InvokeNewAdWithFalseWaitsForTheTimer) {
    hub.BigNAtive = "true";
    cache("Kite");
    cache("Orbit");
    controller.InvokeNewAd(false);
    EXPECT_FALSE(controller.m_ChosenAd);
    rt.run_seconds(0.2);
    EXPECT_TRUE(controller.m_ChosenAd);
}

// The installed-game test through an in-process Java side whose stand-in
// activity counts some packages as installed.
class CrossPromInstalledTest : public CrossPromTest {
protected:
    // Belongs to this class, so it is destroyed before the runtime in the base class.
    testing::InProcessWorld java;

    void SetUp() override {
        promo.m_PromoGamesList = {game("Kite", "com.example.kite"), game("Orbit", "com.example.orbit"),
                                  game("Tumble", "com.example.tumble")};
    }
    // The runtime outlives the Java world above, so it is given a host that does not use that
    // world before the members go. Otherwise its teardown could reach into a destroyed object.
    void TearDown() override { rt.set_java(std::make_unique<UnavailableJavaHost>(rt.main_thread().poster())); }

    void with_installed(std::vector<std::string> packages) {
        // Answers from this host are posted to the main thread, so a callback runs only while
        // frames do. That is why the tests call settle() before checking weights.
        rt.set_java(java.make_host(rt.main_thread().poster(), {}));
        const JavaHandle activity = rt.java().static_field(kJavaPlayerClass, kJavaActivityField);
        rt.java().call(activity, "setInstalledPackages", {std::move(packages)});
        // The handle is the caller's to give back. Releasing it right after the call is fine
        // because calls are carried out in the order they were made.
        rt.java().release(activity);
    }
    std::vector<float> weights() const {
        std::vector<float> out;
        for (const GameAd& g : promo.m_PromoGamesList) out.push_back(g.m_ChanceWeight);
        return out;
    }
    // Frames until every Java call made so far has had its outcome: they come
    // back in call order, so once a last one is in, the others are.
    void settle() {
        bool done = false;
        // A handle fetched and released at once serves as the last call. Any error is ignored,
        // since only the arrival of the outcome matters, and this way it also works without a Java
        // host.
        rt.java().release(rt.java().static_field(kJavaPlayerClass, kJavaActivityField), [&](JavaError) { done = true; });
        // Measured in real time, because the answers do not follow the runtime's simulated
        // seconds. The limit makes a lost answer fail the test instead of hanging it.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < give_up) {
            rt.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }
};

TEST_F(CrossPromInstalledTest, InstalledGamesGetWeightZeroAtStartAndAreNotShown) {
    with_installed({"com.example.kite", "com.example.tumble", "com.example.elsewhere"});
    rt.frame();  // the controller's start asks for every listed game
    // Has Kite's package, which is installed, but joins after the questions were asked, so its
    // weight stays 1.
    promo.m_PromoGamesList.push_back(game("Later", "com.example.kite"));
    settle();
    EXPECT_EQ(weights(), (std::vector<float>{0, 1, 0, 1})) << "a game listed after the start is not filtered";
    // Kite and Tumble. The third installed package belongs to no listed game and changes nothing.
    EXPECT_EQ(logged(" is installed: weight 0"), 2u);
    EXPECT_EQ(logged("Exception"), 0u);

    // Its weight of 1 would let it be picked beside Orbit, and it has no cached video.
    promo.m_PromoGamesList.pop_back();
    cache("Kite");
    cache("Orbit");
    cache("Tumble");
    for (int i = 0; i < 5; ++i) {
        // Without the reset, Orbit would be the game now shown from the second round on, and
        // ShowAd would find nothing new.
        controller.m_ChosenAd.reset();
        controller.ShowAd();
        ASSERT_TRUE(controller.m_ChosenAd);
        EXPECT_EQ(controller.m_ChosenAd->m_Name, "Orbit");
    }
}

TEST_F(CrossPromInstalledTest, WithFilteringOffNoGameIsAskedAbout) {
    with_installed({"com.example.kite", "com.example.orbit", "com.example.tumble"});
    controller.m_FilterInstalledGames = false;
    // Starts empty so that an answer of false can be told from no answer yet. It is checked before
    // any frame runs, which proves that Java was not asked.
    std::optional<bool> answer;
    controller.IsThisGameInstalled(promo.m_PromoGamesList[0], [&](bool installed) { answer = installed; });
    EXPECT_EQ(answer, false) << "answered at once";
    rt.frame();
    settle();
    EXPECT_EQ(weights(), (std::vector<float>{1, 1, 1}));
}

TEST_F(CrossPromInstalledTest, AFailedTestLogsTheExceptionAndCountsAsNotInstalled) {
    // The start asks once; each case asks again through the options, as the start does.
    rt.frame();
    settle();
    struct Case {
        const char* what;
        std::function<void()> java_side;
        std::string error;
    };
    // The first row keeps the host the runtime came with. The second swaps in an activity lacking
    // the method the test needs, so the failure comes from inside the Java call.
    const std::vector<Case> cases = {
        {"no Java host", [] {}, "Exception no Java host"},
        {"an activity without a package manager",
         [&] {
             java.java.define_static_field(kJavaPlayerClass, kJavaActivityField,
                                           std::make_shared<InProcessObject>("com.example.BareActivity"));
             // The host is made anew after the field has been redefined, so the calls that follow
             // reach the bare activity.
             rt.set_java(java.make_host(rt.main_thread().poster(), {}));
         },
         "no method getPackageManager in com.example.BareActivity"},
    };
    for (const Case& c : cases) {
        c.java_side();
        const size_t before = logged(c.error);
        promo.FilterInstalledGames();
        settle();
        // One line for each of the three listed games: a failure for one does not stop the
        // questions about the rest.
        EXPECT_EQ(logged(c.error) - before, 3u) << c.what;
        // A failed test leaves the weight at 1. Counting it as installed would empty the whole
        // rotation wherever Java is unavailable.
        EXPECT_EQ(weights(), (std::vector<float>{1, 1, 1})) << c.what;
    }
}

}  // namespace
}  // namespace wrapline
