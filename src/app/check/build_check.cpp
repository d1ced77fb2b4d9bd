#include "app/check/build_check.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/check/animator_fit.h"
#include "app/check/level_buttons.h"
#include "app/check/level_needs.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

constexpr int kFirstLevelIndex = 3;

// Lines that start with `file` come from it (the loader and the checks all
// start a line with the file it is about).
int files_with_problems(const std::vector<std::string>& problems) {
    std::set<std::string> files;
    for (auto& line : problems) files.insert(line.substr(0, line.find(": ")));
    return int(files.size());
}

void check_atlas_image(const Assets& assets, std::vector<std::string>& problems) {
    const fs::path sprites = fs::path(assets.content_dir()) / "sprites";
    const std::string image = assets.atlas_image().empty() ? std::string("atlas.png") : assets.atlas_image();
    if (fs::is_regular_file(sprites / "atlas.json") && !fs::is_regular_file(sprites / image))
        problems.push_back((sprites / "atlas.json").string() + ": the atlas image '" + image + "' is not there");
}

// Every controller in content/animations, used or not.
void load_every_controller(const Assets& assets, ControllerShelf& shelf) {
    std::error_code ec;
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(fs::path(assets.content_dir()) / "animations", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    for (auto& name : names) shelf.get(name);
}

}  // namespace

BuildCheck check_build(const TypeRegistry& types, const Assets& assets, const BuildCheckRequest& request) {
    BuildCheck out;
    SceneLoader loader(types, assets);
    ControllerShelf shelf(types, assets, out.problems);
    for (const SceneToCheck& scene : request.scenes) {
        ParsedScene parsed = loader.parse_file(scene.file);
        for (auto& p : parsed.problems) out.problems.push_back(p.message);
        if (!parsed.doc) continue;
        check_level_needs(*parsed.doc, scene.build_index >= kFirstLevelIndex, out.problems);
        check_animators(*parsed.doc, shelf, out.problems);
        if (request.build_scene_count >= 0)
            check_level_buttons(*parsed.doc, request.build_scene_count, out.problems);
    }
    if (request.whole_content) {
        check_atlas_image(assets, out.problems);
        load_every_controller(assets, shelf);
    }
    out.files_with_problems = files_with_problems(out.problems);
    return out;
}

}  // namespace wrapline
