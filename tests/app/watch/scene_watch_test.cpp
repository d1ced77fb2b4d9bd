// `--watch`: the open scene loads again when its file, a prefab or an
// animator controller it uses changes; a broken edit keeps the scene that
// was there and its error until a later change loads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/services/app_services.h"
#include "app/watch/scene_watch.h"
#include "app/watch/watch_banner.h"
#include "engine/core/world.h"
#include "engine/runtime.h"
#include "engine/store/store.h"
#include "support/recording_renderer.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

const char* kScene = R"({ "name": "Watched", "objects": [
  { "name": "Box" },
  { "name": "Spiky", "components": [ { "type": "Enmy_game_Over", "Spark_particals": { "prefab": "spark" } } ] },
  { "name": "Pulse", "components": [ { "type": "Animator", "controller": "pulse" } ] } ] })";

const char* kPrefab = R"({ "name": "Spark" })";
const char* kController = R"({ "clips": [ { "name": "idle", "tracks": [] } ] })";

class SceneWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wrapline-watch-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "content" / "prefabs");
        fs::create_directories(dir / "content" / "animations");
        write(dir / "content" / "prefabs" / "spark.json", kPrefab);
        write(dir / "content" / "prefabs" / "other.json", kPrefab);
        write(dir / "content" / "animations" / "pulse.json", kController);
        scene = (dir / "watched.json").string();
        write(scene, kScene);
        RuntimeOptions ro = app_runtime_options();
        ro.content_dir = (dir / "content").string();
        ro.data_dir = (dir / "data").string();
        rt = std::make_unique<Runtime>(ro);
    }
    void TearDown() override {
        rt.reset();
        fs::remove_all(dir);
    }

    // Writes the file with a modification time later than any it had, so a
    // change shows however coarse the file system's clock is.
    static void write(const fs::path& path, const std::string& text) {
        std::error_code ec;
        const auto before = fs::last_write_time(path, ec);
        std::ofstream(path) << text;
        if (!ec) fs::last_write_time(path, before + std::chrono::seconds(2));
    }

    // A folder's time moves when a file is added to it; the test adds one
    // sooner after the last than the clock may tick, so it moves it on.
    static void later(const fs::path& folder) {
        fs::last_write_time(folder, fs::last_write_time(folder) + std::chrono::seconds(2));
    }

    void open_scene(const std::string& file) {
        rt->scenes().load_file(file);
        ASSERT_TRUE(rt->scenes().perform_pending_load());
    }

    // Polls once a poll interval has passed.
    void poll(SceneWatch& watch) {
        now += 1;
        watch.poll(now);
    }

    int log_count(const std::string& text) const {
        int n = 0;
        for (auto& line : rt->log().lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    fs::path dir;
    std::string scene;
    std::unique_ptr<Runtime> rt;
    double now = 0;
};

TEST_F(SceneWatchTest, ReloadsWhenTheSceneFileChanges) {
    open_scene(scene);
    SceneWatch watch(*rt);
    watch.begin(scene, -1);
    rt->store().set_int("CurrentLevelNo", 5);
    poll(watch);
    EXPECT_EQ(watch.reloads(), 0) << "nothing changed yet";
    std::string edited = kScene;
    edited.replace(edited.find("\"Box\""), 5, "\"Crate\"");
    write(scene, edited);
    poll(watch);
    EXPECT_EQ(watch.reloads(), 1);
    EXPECT_EQ(rt->world().find("Box"), nullptr);
    EXPECT_NE(rt->world().find("Crate"), nullptr);
    EXPECT_EQ(log_count("watch: reloaded " + scene), 1);
    EXPECT_EQ(rt->store().get_int("CurrentLevelNo", 0), 5) << "the store stays";
    poll(watch);
    EXPECT_EQ(watch.reloads(), 1) << "one change, one reload";
}

// The prefab and the controller the scene names are watched; a prefab it
// does not name is not.
TEST_F(SceneWatchTest, ReloadsWhenAFileTheSceneUsesChanges) {
    open_scene(scene);
    SceneWatch watch(*rt);
    watch.begin(scene, -1);
    write(dir / "content" / "prefabs" / "other.json", R"({ "name": "Other" })");
    poll(watch);
    EXPECT_EQ(watch.reloads(), 0);
    write(dir / "content" / "prefabs" / "spark.json", R"({ "name": "Bigger Spark" })");
    poll(watch);
    EXPECT_EQ(watch.reloads(), 1);
    write(dir / "content" / "animations" / "pulse.json", R"({ "clips": [ { "name": "beat", "tracks": [] } ] })");
    poll(watch);
    EXPECT_EQ(watch.reloads(), 2);
}

TEST_F(SceneWatchTest, BrokenEditKeepsTheSceneAndItsErrorUntilFixed) {
    open_scene(scene);
    SceneWatch watch(*rt);
    watch.begin(scene, -1);
    write(scene, R"({ "name": "Watched", "objects": [ { "name": "Box" )");
    poll(watch);
    EXPECT_EQ(watch.reloads(), 0);
    EXPECT_NE(watch.error().find(scene + ": not valid JSON"), std::string::npos) << watch.error();
    EXPECT_NE(rt->world().find("Box"), nullptr) << "the old scene still runs";
    poll(watch);
    EXPECT_EQ(log_count("watch: " + scene + ": not valid JSON"), 1) << "logged once per change";

    // A reference to a prefab that is not there yet: adding the prefab is the fix.
    std::string needs_new = kScene;
    needs_new.replace(needs_new.find("\"spark\""), 7, "\"ember\"");
    write(scene, needs_new);
    poll(watch);
    EXPECT_NE(watch.error().find("no prefab named 'ember'"), std::string::npos) << watch.error();
    write(dir / "content" / "prefabs" / "ember.json", R"({ "name": "Ember" })");
    later(dir / "content" / "prefabs");
    poll(watch);
    EXPECT_EQ(watch.error(), "");
    EXPECT_EQ(watch.reloads(), 1);
    EXPECT_NE(rt->world().find("Spiky"), nullptr);
}

TEST_F(SceneWatchTest, StartsOnASceneThatDoesNotLoadAndLoadsItOnceFixed) {
    write(scene, "{ not json");
    rt->scenes().load_file(scene);
    EXPECT_FALSE(rt->scenes().perform_pending_load());
    SceneWatch watch(*rt);
    watch.begin(scene, -1);
    EXPECT_NE(watch.error().find("not valid JSON"), std::string::npos) << watch.error();
    write(scene, kScene);
    poll(watch);
    EXPECT_EQ(watch.error(), "");
    EXPECT_EQ(rt->scenes().active_file(), scene);
    EXPECT_NE(rt->world().find("Box"), nullptr);
}

// Play moves on to another scene: that one is watched from then on.
TEST_F(SceneWatchTest, FollowsTheSceneThatPlayOpens) {
    open_scene(scene);
    SceneWatch watch(*rt);
    watch.begin(scene, -1);
    const std::string next = (dir / "next.json").string();
    write(next, R"({ "name": "Next", "objects": [ { "name": "Ball" } ] })");
    open_scene(next);
    poll(watch);
    EXPECT_EQ(watch.file(), next);
    write(scene, R"({ "name": "Watched", "objects": [] })");
    poll(watch);
    EXPECT_EQ(watch.reloads(), 0) << "the scene left behind is not watched";
    write(next, R"({ "name": "Next", "objects": [ { "name": "Bat" } ] })");
    poll(watch);
    EXPECT_EQ(watch.reloads(), 1);
    EXPECT_NE(rt->world().find("Bat"), nullptr);
}

// Polls come no closer together than the interval asked for.
TEST_F(SceneWatchTest, LooksAtTheFilesOncePerInterval) {
    open_scene(scene);
    SceneWatch watch(*rt, 0.3);
    watch.begin(scene, -1);
    watch.poll(10.0);
    write(scene, R"({ "name": "Watched", "objects": [ { "name": "Crate" } ] })");
    watch.poll(10.1);
    EXPECT_EQ(watch.reloads(), 0);
    watch.poll(10.31);
    EXPECT_EQ(watch.reloads(), 1);
}

// What covers the game is drawn first; the error band goes over it while the
// watched scene does not load, and is gone once it does.
TEST_F(SceneWatchTest, BannerShowsTheErrorOverWhatCoversTheGame) {
    struct Under : SceneOverlay {
        void draw(Context&, Renderer& r) override { r.fill_rect({0, 0, 10, 10}, {0, 0, 1, 1}); }
    } under;
    open_scene(scene);
    SceneWatch watch(*rt);
    watch.begin(scene, -1);
    WatchBanner banner(watch, &under);
    testing::RecordingRenderer renderer;
    auto texts = [&] {
        std::string all;
        for (auto& call : renderer.calls)
            if (call.kind == "text") all += call.text + "\n";
        return all;
    };

    banner.draw(*rt, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u) << "only what was under it";

    write(scene, "{ \"name\": 3 }");
    poll(watch);
    renderer.calls.clear();
    banner.draw(*rt, renderer);
    ASSERT_GE(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls.front().rect.w, 10) << "the overlay under it first";
    EXPECT_EQ(renderer.calls[1].kind, "rect");
    EXPECT_GT(renderer.calls[1].rect.y, 640) << "a band in the top half";
    EXPECT_NE(texts().find(scene + ": \"name\": expected a text"), std::string::npos) << texts();

    write(scene, kScene);
    poll(watch);
    renderer.calls.clear();
    banner.draw(*rt, renderer);
    EXPECT_EQ(renderer.calls.size(), 1u);
}

}  // namespace
}  // namespace wrapline
