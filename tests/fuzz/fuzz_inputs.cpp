#include "fuzz/fuzz_inputs.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/services/app_services.h"
#include "app/scenario/remote_config_file.h"
#include "app/scenario/scenario_script.h"
#include "game/crossprom/feed_records.h"
#include "engine/render/animator_controller.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "game/startup/remote_ad_config.h"
#include "game/startup/stand_in_managers.h"

namespace wrapline::fuzz {

namespace {

namespace fs = std::filesystem;

// The game's own types over a content folder of the fuzzer's own: the
// shipped content's catalogue, plus prefabs/fuzz.json that each prefab input
// is written to. Made once; a runtime per input would be most of the time.
struct GameContent {
    fs::path dir;
    std::unique_ptr<Runtime> rt;

    GameContent() {
        std::string pattern = (fs::temp_directory_path() / "wrapline-fuzz-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "wrapline-fuzz";
        const fs::path shipped = WRAPLINE_SOURCE_DIR "/content";
        std::error_code ec;
        for (const char* part : {"sprites", "animations", "prefabs", "sounds", "data"})
            fs::copy(shipped / part, dir / part, fs::copy_options::recursive, ec);
        fs::copy_file(shipped / "materials.json", dir / "materials.json", ec);
        std::ofstream(dir / "prefabs" / "fuzz.json") << "{}";
        RuntimeOptions o = app_runtime_options();
        o.content_dir = dir.string();
        o.data_dir.clear();
        rt = std::make_unique<Runtime>(o);
    }
    ~GameContent() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

GameContent& game() {
    static GameContent content;
    return content;
}

void scene(std::string_view bytes) {
    GameContent& g = game();
    SceneLoader(g.rt->types(), g.rt->assets()).parse_text(std::string(bytes), "fuzz.json");
}

void prefab(std::string_view bytes) {
    GameContent& g = game();
    {
        std::ofstream out(g.dir / "prefabs" / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    // A level component whose field takes a prefab.
    const char* uses = R"({"objects": [{"name": "A", "components": [
        {"type": "Add_box_Colli", "REd_Spwan_Line": {"prefab": "fuzz"}}]}]})";
    SceneLoader(g.rt->types(), g.rt->assets()).parse_text(uses, "uses-fuzz.json");
}

void animator_controller(std::string_view bytes) {
    parse_animator_controller(std::string(bytes), "fuzz.json", game().rt->types());
}

void scenario(std::string_view bytes) { parse_scenario_text(bytes, "fuzz.scn"); }

void feed(std::string_view bytes) {
    std::string why;
    read_feed(std::string(bytes), why);
}

// The remote configuration as the content's file, and as the plugin's
// record: a list of texts of any length and content, one a line.
void remote_config(std::string_view bytes) {
    parse_remote_config(std::string(bytes), "fuzz.json");
    std::vector<std::string> list;
    size_t start = 0;
    for (size_t at = 0; at <= bytes.size(); ++at)
        if (at == bytes.size() || bytes[at] == '\n') {
            list.emplace_back(bytes.substr(start, at - start));
            start = at + 1;
        }
    if (list.size() > kRemoteConfigSlots) parse_inter_timer(list[20]);
    Runtime rt(testing::startup_options());
    testing::StartupScene startup(rt);
    startup.screen.OnConfigReceived(std::move(list));
}

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"scene", scene},       {"prefab", prefab}, {"animator_controller", animator_controller},
        {"scenario", scenario}, {"feed", feed},     {"remote_config", remote_config},
    };
    return all;
}

}  // namespace wrapline::fuzz
