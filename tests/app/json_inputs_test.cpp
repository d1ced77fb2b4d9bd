// Every JSON the game reads from outside (content files, the remote
// configuration, the promotion feed) fails with a message naming the file
// and the field when a number is beyond the double range or the nesting is
// deeper than any real file; none throws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/scenario/remote_config_file.h"
#include "game/crossprom/feed_records.h"
#include "engine/core/json_text.h"
#include "engine/render/animator_controller.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "platform/simulated_ads/ads_profile.h"
#include "support/temp_data_folder.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// One reader: the JSON text in, the error it gives out (empty when it read).
struct Reader {
    const char* name;
    std::string file;     // named in the message ("" when the caller names it)
    std::string text;     // "@" marks the bad value
    std::string field;    // the path the message names
    std::string good;     // a value in place of "@" that reads
    std::function<std::string(const std::string& text, const fs::path& content)> read;
};

void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::vector<Reader> readers() {
    const auto scene = [](const std::string& text, const fs::path& content) {
        write_file(content / "prefabs" / "bad.json", text);
        RuntimeOptions o = testing::test_options();
        o.content_dir = content.string();
        Runtime rt(o);
        SceneLoader loader(rt.types(), rt.assets());
        return loader.parse_text(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": {"prefab": "bad"}}]}]})",
                                 "scene.json").first_error();
    };
    return {
        {"scene", "scene.json", R"({"objects": [{"name": "A", "scale": [1, @]}]})", "objects[0].scale[1]", "1",
         [](const std::string& text, const fs::path&) {
             Runtime rt(testing::test_options());
             return SceneLoader(rt.types(), rt.assets()).parse_text(text, "scene.json").first_error();
         }},
        {"prefab", "bad.json", R"({"name": "P", "position": [@, 0]})", "position[0]", "1", scene},
        {"atlas", "atlas.json", R"({"sprites": {"hand": {"rect": [0, 0, @, 1]}}})", "sprites.hand.rect[2]", "1",
         [](const std::string& text, const fs::path& content) {
             write_file(content / "sprites" / "atlas.json", text);
             Log log;
             Assets assets;
             assets.load(content.string(), log);
             return log.lines().empty() ? std::string() : log.lines().front().text;
         }},
        {"animator controller", "anim.json",
         R"({"clips": [{"name": "c", "tracks": [{"property": "scale", "keys": [{"time": @, "value": [1, 1, 1]}]}]}]})",
         "clips[0].tracks[0].keys[0].time", "1",
         [](const std::string& text, const fs::path&) {
             TypeRegistry types;
             return parse_animator_controller(text, "anim.json", types).error;
         }},
        {"remote configuration", "remote-config.json", R"({"IronAds": "k", "InterTimer": @})", "InterTimer", "\"30\"",
         [](const std::string& text, const fs::path&) { return parse_remote_config(text, "remote-config.json").error; }},
        {"promotion feed", "", R"({"canShow": "true", "numOfAdsToShow": "1", "Apps": [{"m_ChanceWeight": @}]})",
         "Apps[0].m_ChanceWeight", "1",
         [](const std::string& text, const fs::path&) {
             std::string why;
             return read_feed(text, why) ? std::string() : why;
         }},
        {"ads profile", "ads-profile.json", R"({"full_screen": {"headless_close_seconds": @}})",
         "full_screen.headless_close_seconds", "1",
         [](const std::string& text, const fs::path&) { return parse_ads_profile(text, "ads-profile.json").error; }},
        {"build list", "build.json", R"({"scenes": ["a.json"], "version": @})", "version", "1",
         [](const std::string& text, const fs::path& content) {
             write_file(content / "build.json", text);
             Runtime rt(testing::test_options());
             rt.scenes().load_build_list(content.string());
             return rt.scenes().build_list_error();
         }},
    };
}

std::string with(const std::string& text, const std::string& value) {
    std::string out = text;
    out.replace(out.find('@'), 1, value);
    return out;
}

TEST(JsonInputs, AHugeNumberOrDeepNestingIsAMessageNamingFileAndField) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        testing::TempDataFolder folder;
        const fs::path content = folder.path() / "content";
        fs::create_directories(content);
        EXPECT_EQ(r.read(with(r.text, r.good), content), "") << "the good form reads";
        for (const std::string& bad : {std::string("1e999"), std::string("-1e999"), deep}) {
            const std::string error = r.read(with(r.text, bad), content);
            EXPECT_NE(error.find(r.file), std::string::npos) << error;
            EXPECT_NE(error.find("\"" + r.field), std::string::npos) << error;
            EXPECT_NE(error.find(bad.size() < 10 ? bad + " is beyond the range" : "nested deeper"), std::string::npos)
                << error;
        }
    }
}

// Values of the wrong kind in the atlas keep the sprite's defaults: the
// catalogue read once threw on them, ending the game before its first frame.
TEST(JsonInputs, AnAtlasEntryOfTheWrongKindsKeepsItsDefaults) {
    testing::TempDataFolder folder;
    write_file(folder.path() / "sprites" / "atlas.json",
               R"({"sprites": {"hand": {"rect": ["a", 0, 1, 1], "size": "big"}, "pen": {"size": 1e300}}})");
    Log log;
    Assets assets;
    assets.load(folder.path().string(), log);
    ASSERT_NE(assets.sprite("hand"), nullptr);
    ASSERT_NE(assets.sprite("pen"), nullptr);
    const SpriteInfo defaults;
    EXPECT_EQ(assets.sprite("hand")->world_size, defaults.world_size);
    EXPECT_EQ(assets.sprite("pen")->world_size, defaults.world_size);
}

}  // namespace
}  // namespace wrapline
