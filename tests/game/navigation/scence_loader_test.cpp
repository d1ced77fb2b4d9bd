// The loader's buttons, the stored progress and the skip by reward.
#include "game/navigation/scence_loader.h"

#include <functional>
#include <vector>

#include "engine/runtime.h"
#include "navigation_fixture.h"
#include "support/second_copy_store.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

using testing::FakeAdManager;
using testing::NavigationTest;
using testing::QuitProbe;

constexpr const char* kKey = "CurrentLevelNo";

class ScenceLoaderTest : public NavigationTest {};

TEST_F(ScenceLoaderTest, FirstLaunchStoresThreeAndTheLastPlayedButtonOpensTheFirstLevel) {
    ASSERT_FALSE(rt.store().has_key(kKey));
    open(1);
    EXPECT_EQ(rt.store().get_int(kKey), 3);
    EXPECT_EQ(loader().lastPlayed, 3);
    add_hub();
    add_promo();
    loader().GoToLastPlayedRound();
    rt.run_seconds(0.25);
    EXPECT_EQ(scene(), 3);
    // The promotion controller hears of it first, then the hub, then the load.
    EXPECT_EQ(lines("fake "), (std::vector<std::string>{"fake promo: OnQuitClick", "fake hub: ConfirmInter in scene 1"}));
}

TEST_F(ScenceLoaderTest, AStoredValueIsReadOnceAndNeverRewritten) {
    rt.store().set_int(kKey, 7);
    open(3);  // a lower level than the one stored
    EXPECT_EQ(loader().lastPlayed, 7);
    EXPECT_EQ(rt.store().get_int(kKey), 7);
    rt.store().set_int(kKey, 9);  // progress made while this loader lives
    EXPECT_EQ(loader().lastPlayed, 7);
    open(4);  // the next scene's loader sees it
    EXPECT_EQ(loader().lastPlayed, 9);
    EXPECT_EQ(rt.store().get_int(kKey), 9);
}

// Another copy of the game on the same prefs file stores its progress just
// before this loader's first-launch value lands: the first level's number
// must not overwrite it.
TEST_F(ScenceLoaderTest, AFirstLaunchNeverOverwritesWhatAnotherCopyStoredMeanwhile) {
    testing::TempDataFolder data;
    auto store = std::make_unique<testing::SecondCopyStore>(data.path(),
                                                            [](Store& other) { other.set_int(kKey, 6); });
    Store& other = store->other();
    rt.set_store(std::move(store));
    open(1);
    EXPECT_EQ(other.get_int(kKey), 6);
    EXPECT_EQ(loader().lastPlayed, 6);
}

// Every button with a delayed twin: the press sound at once, the twin by its
// literal name 0.2 s later, the hub asked before the load is requested.
TEST_F(ScenceLoaderTest, ButtonsPlayTheSoundThenChangeSceneAfterTheDelay) {
    struct Case {
        const char* what;
        int from;
        std::function<void(Scence_Loader&)> press;
        const char* twin;
        int to;
    };
    const Case cases[] = {
        {"start menu", 4, [](Scence_Loader& l) { l.GO_To_Start_Manu(); }, "GO_To_Start_manu", 1},
        {"level 1", 2, [](Scence_Loader& l) { l.Load_Selected_Level(1); }, "Load_Selected_level", 3},
        {"level 5", 2, [](Scence_Loader& l) { l.Load_Selected_Level(5); }, "Load_Selected_level", 7},
        {"level menu", 3, [](Scence_Loader& l) { l.GO_To_Level_Manu(); }, "GO_To_Level_manu", 2},
        {"next", 4, [](Scence_Loader& l) { l.Load_Next_Level(); }, "Load_Next_level", 5},
        {"restart", 4, [](Scence_Loader& l) { l.Restart_Level(); }, "Restart_level", 4},
        {"last played", 1, [](Scence_Loader& l) { l.GoToLastPlayedRound(); }, "GoToLastPlayed_Round", 6},
    };
    rt.store().set_int(kKey, 6);
    add_hub();
    add_promo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.from);
        Scence_Loader& l = loader();
        const size_t mark = log_end();
        c.press(l);
        EXPECT_EQ(l.Button_Audio_source->plays(), std::vector<std::string>{"button_press"});
        EXPECT_TRUE(rt.timers().pending(l.id(), c.twin));
        EXPECT_EQ(rt.timers().size(), 1u);
        rt.run_seconds(0.18);
        EXPECT_EQ(scene(), c.from);
        EXPECT_TRUE(lines("hub:", mark).empty());
        rt.run_seconds(0.05);
        EXPECT_EQ(scene(), c.to);
        EXPECT_EQ(lines("hub:", mark), std::vector<std::string>{"fake hub: ConfirmInter in scene " + std::to_string(c.from)});
    }
}

TEST_F(ScenceLoaderTest, LoadSelectedLevelKeepsTheChosenNumber) {
    open(2);
    loader().Number_Of_levels = 40;  // whatever the scene set
    loader().Load_Selected_Level(2);
    EXPECT_EQ(loader().Number_Of_levels, 2);
    rt.run_seconds(0.25);
    EXPECT_EQ(scene(), 4);
}

// Past the last level (build index 7 here) no button asks for a scene the
// build does not hold: they go to the level menu.
TEST_F(ScenceLoaderTest, NothingLoadsABuildIndexPastTheLastScene) {
    struct Case {
        const char* what;
        int from;
        int stored;
        std::function<void(Scence_Loader&)> press;
        int to;
    };
    const Case cases[] = {
        {"next from the last level", 7, 7, [](Scence_Loader& l) { l.Load_Next_Level(); }, 2},
        {"skip reward on the last level", 7, 7, [](Scence_Loader& l) { l.RewadSkipLevel(); }, 2},
        {"restart the last level", 7, 7, [](Scence_Loader& l) { l.Restart_Level(); }, 7},
        {"next from the level before it", 6, 7, [](Scence_Loader& l) { l.Load_Next_Level(); }, 7},
        {"a level not shipped", 2, 7, [](Scence_Loader& l) { l.Load_Selected_Level(9); }, 2},
        {"a negative level", 2, 7, [](Scence_Loader& l) { l.Load_Selected_Level(-5); }, 2},
        {"stored progress past the build", 1, 40, [](Scence_Loader& l) { l.GoToLastPlayedRound(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.store().set_int(kKey, c.stored);
        open(c.from);
        const size_t mark = log_end();
        c.press(loader());
        rt.run_seconds(0.25);
        EXPECT_EQ(scene(), c.to);
        EXPECT_EQ(lines("is not in the build list", mark).size(), 0u);
        EXPECT_EQ(lines(": opening the level menu", mark).size(), c.to == 2 ? 1u : 0u);
    }
}

TEST(ScenceLoader, WithoutALevelMenuAnOutOfBuildLoadStaysPut) {
    // Loading scene and start menu only.
    Runtime rt(testing::navigation_options(WRAPLINE_SOURCE_DIR "/tests/game/navigation/content_no_menu"));
    rt.scenes().load_build_list(rt.options().content_dir);
    rt.scenes().load(0);
    ASSERT_TRUE(rt.scenes().perform_pending_load());
    rt.world().create_object("Loader").add_component<Scence_Loader>().Load_Selected_Level(5);
    rt.run_seconds(0.25);
    EXPECT_EQ(rt.scenes().active_index(), 0);
    EXPECT_FALSE(rt.scenes().load_pending());
    int said = 0;
    for (auto& line : rt.log().lines()) {
        said += line.text.find("No scene at build index 7 and no level menu") != std::string::npos;
        EXPECT_EQ(line.text.find("is not in the build list"), std::string::npos) << line.text;
    }
    EXPECT_EQ(said, 1);
}

TEST_F(ScenceLoaderTest, SkipAsksForARewardAndOnlyTheRewardMovesOn) {
    add_hub();
    open(4);
    Scence_Loader& l = loader();
    l.SkipLevel();
    EXPECT_EQ(lines("hub:"), std::vector<std::string>{"fake hub: Reward SkipLevel"});
    EXPECT_TRUE(l.Button_Audio_source->plays().empty());
    rt.run_seconds(2);  // no reward earned: the level stays open
    EXPECT_EQ(scene(), 4);
    // The ad manager that grants the reward calls through the class-wide loader.
    ASSERT_TRUE(Scence_Loader::Instash);
    Scence_Loader::Instash->RewadSkipLevel();
    EXPECT_TRUE(rt.scenes().load_pending());
    rt.frame();
    EXPECT_EQ(scene(), 5);
    EXPECT_EQ(lines("hub:").size(), 1u);  // no interstitial on the way
}

TEST_F(ScenceLoaderTest, WithoutTheHubOrThePromotionTheSceneStillChanges) {
    open(4);
    loader().Load_Next_Level();
    rt.run_seconds(0.25);
    EXPECT_EQ(scene(), 5);
    EXPECT_EQ(lines("AdManager is absent: ConfirmInter skipped").size(), 1u);

    loader().GoToLastPlayedRound();
    rt.run_seconds(0.25);
    EXPECT_EQ(scene(), 3);
    EXPECT_EQ(lines("CrossPromController is absent: OnQuitClick skipped").size(), 1u);

    // No hub, so no reward can come: the skip goes straight through.
    loader().SkipLevel();
    rt.frame();
    EXPECT_EQ(scene(), 4);
    EXPECT_EQ(lines("AdManager is absent: Reward(\"SkipLevel\") skipped").size(), 1u);
}

TEST_F(ScenceLoaderTest, InstashIsTakenOnlyWhenNoLiveLoaderIsHeld) {
    open(1);
    Scence_Loader* first = &loader();
    EXPECT_EQ(Scence_Loader::Instash.get(), first);
    // A second loader in the same scene leaves it in place.
    Scence_Loader& second = rt.world().create_object("Other").add_component<Scence_Loader>();
    EXPECT_EQ(Scence_Loader::Instash.get(), first);
    EXPECT_EQ(second.lastPlayed, 3);
    // The held loader went with its scene: the next scene's loader takes over.
    open(2);
    EXPECT_EQ(Scence_Loader::Instash.get(), &loader());
    // One destroyed this frame but not yet freed counts as gone too.
    rt.world().destroy(loader().object());
    Scence_Loader& third = rt.world().create_object("Third").add_component<Scence_Loader>();
    EXPECT_EQ(Scence_Loader::Instash.get(), &third);
}

TEST_F(ScenceLoaderTest, ATwinIsLostWhenItsSceneGoesFirst) {
    add_hub();
    open(3);
    loader().Load_Next_Level();
    open(1);  // something else changed the scene before the 0.2 s ran out
    rt.run_seconds(0.5);
    EXPECT_EQ(scene(), 1);
    EXPECT_TRUE(lines("hub:").empty());
}

TEST_F(ScenceLoaderTest, QuitWritesItsLineRunsTheQuitHooksAndStopsTheFrames) {
    add_hub();
    open(1);
    rt.world().create_object("Watcher").add_component<QuitProbe>();
    loader().Quitegame();
    EXPECT_TRUE(rt.quit_requested());
    EXPECT_EQ(lines("Quit game").size(), 1u);
    EXPECT_EQ(lines("quit hook").size(), 1u);
    EXPECT_TRUE(lines("hub:").empty());
    const auto frame = rt.time().frame;
    rt.run_seconds(1);
    EXPECT_EQ(rt.time().frame, frame);
}

TEST_F(ScenceLoaderTest, AMissingAudioSourceSkipsTheSoundNotTheLoad) {
    open(3);
    loader().Button_Audio_source = {};
    loader().GO_To_Level_Manu();
    rt.run_seconds(0.25);
    EXPECT_EQ(scene(), 2);
    EXPECT_EQ(lines("no Button_Audio_source, press sound skipped").size(), 1u);
}

TEST(ScenceLoader, TheClassWideLoaderStartsEmptyInEveryAppContext) {
    {
        Runtime rt(testing::navigation_options());
        rt.world().create_object("Loader").add_component<Scence_Loader>();
        EXPECT_TRUE(Scence_Loader::Instash);
    }
    Runtime rt(testing::navigation_options());
    EXPECT_FALSE(Scence_Loader::Instash);
    EXPECT_TRUE(Scence_Loader::Instash.id().is_null());
}

}  // namespace
}  // namespace wrapline
