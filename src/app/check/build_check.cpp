/*
 * Runs the checks over a list of scenes, and on request over the shared content, gathering one
 * flat list of problem lines. Each scene is parsed once and its document handed to the separate
 * checks, which append to that list. One ControllerShelf serves the whole run, so a controller
 * used by several scenes is loaded and reported once. The count of files is worked out from the
 * finished lines, which therefore must start with the file's name and ': '.
 */
#include "app/check/build_check.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/check/animator_fit.h"
#include "app/check/banner_strip.h"
#include "app/check/level_buttons.h"
#include "app/check/level_needs.h"
#include "engine/assets/assets.h"
#include "engine/core/bounded_file.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// Build indices 0 to 2 are the loading scene and the two menus, so level 1 sits at 3.
constexpr int kFirstLevelIndex = 3;

// Lines that start with `file` come from it (the loader and the checks all
// start a line with the file it is about).
int files_with_problems(const std::vector<std::string>& problems) {
    std::set<std::string> files;
    // Two lines starting 'a.json: ' count as one file. A line without ': ' counts whole, as a file
    // of its own.
    for (auto& line : problems) files.insert(line.substr(0, line.find(": ")));
    return int(files.size());
}

// A PNG's width and height, from its header; false when it is no PNG.
bool png_size(const fs::path& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // The 24 bytes hold the signature (8), the first chunk's length and type (4 each), then width
    // at 16 and height at 20. A shorter file fails here.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) return false;
    auto big_endian = [&](int at) {
        // Each byte is widened to unsigned before the shift, since a high byte of 0x80 or more
        // would overflow a signed int. Bytes 00 00 04 00 give 1024.
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    width = big_endian(16);
    height = big_endian(20);
    return true;
}

// The atlas image is there, and every sprite's rectangle lies inside it.
void check_atlas(const Assets& assets, std::vector<std::string>& problems) {
    const fs::path sprites = fs::path(assets.content_dir()) / "sprites";
    const std::string atlas = (sprites / "atlas.json").string();
    BoundedFile file = read_bounded_file(atlas, kContentFileBytes);
    if (file.cannot_open) return;  // no atlas: every sprite a scene names is reported missing
    if (!file.ok()) {
        problems.push_back(atlas + ": " + file.error);
        return;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(file.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(atlas + ": not valid JSON");
        return;
    }
    const std::string image = doc.value("image", std::string("atlas.png"));
    uint32_t width = 0, height = 0;
    if (!fs::is_regular_file(sprites / image)) {
        problems.push_back(atlas + ": the atlas image '" + image + "' is not there");
        return;
    }
    if (!png_size(sprites / image, width, height)) {
        problems.push_back(atlas + ": the atlas image '" + image + "' is not a PNG");
        return;
    }
    auto list = doc.find("sprites");
    if (list == doc.end() || !list->is_object()) return;
    for (auto& [name, desc] : list->items()) {
        // A description that is no object yields end() as well, so it fails the same test as one
        // without a rect.
        auto rect = desc.is_object() ? desc.find("rect") : desc.end();
        bool inside = rect != desc.end() && rect->is_array() && rect->size() == 4;
        // The types must be tested before the reads below, because get<double> throws on a value
        // that is not a number.
        for (size_t i = 0; inside && i < 4; ++i) inside = (*rect)[i].is_number();
        if (inside) {
            const double x = (*rect)[0].get<double>(), y = (*rect)[1].get<double>();
            const double w = (*rect)[2].get<double>(), h = (*rect)[3].get<double>();
            // Touching the edge is allowed: in an image 1024 wide, x 1000 with w 24 fits and w 25
            // does not.
            inside = x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height;
        }
        if (!inside)
            problems.push_back(atlas + ": sprite '" + name + "' has no rect inside the " + std::to_string(width) +
                               " x " + std::to_string(height) + " image");
    }
}

// Every controller in content/animations, used or not.
void load_every_controller(const Assets& assets, ControllerShelf& shelf) {
    std::error_code ec;
    std::vector<std::string> names;
    // With the error code, a missing animations folder gives an empty walk instead of an
    // exception.
    for (auto& entry : fs::directory_iterator(fs::path(assets.content_dir()) / "animations", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the problem lines in the same order from run
    // to run.
    std::sort(names.begin(), names.end());
    // Called for its side effect of reporting a failed load. Controllers the scenes already asked
    // for come from the shelf and add no second line.
    for (auto& name : names) shelf.get(name);
}

}  // namespace

BuildCheck check_build(const TypeRegistry& types, const Assets& assets, const BuildCheckRequest& request) {
    BuildCheck out;
    SceneLoader loader(types, assets);
    // The shelf writes into out.problems by reference, so `out` has to be declared before it and
    // outlive it.
    ControllerShelf shelf(types, assets, out.problems);
    for (const SceneToCheck& scene : request.scenes) {
        ParsedScene parsed = loader.parse_file(scene.file);
        // Parse problems are kept even when a document came out, and that document still goes
        // through the checks below.
        for (auto& p : parsed.problems) out.problems.push_back(p.message);
        if (!parsed.doc) continue;
        check_level_needs(*parsed.doc, scene.build_index >= kFirstLevelIndex, out.problems);
        check_animators(*parsed.doc, shelf, out.problems);
        check_banner_strip(*parsed.doc, assets, out.problems);
        if (request.build_scene_count >= 0)
            check_level_buttons(*parsed.doc, request.build_scene_count, out.problems);
    }
    if (request.whole_content) {
        check_atlas(assets, out.problems);
        load_every_controller(assets, shelf);
    }
    // Has to follow all the checks, because it counts from the lines gathered so far.
    out.files_with_problems = files_with_problems(out.problems);
    return out;
}

}  // namespace wrapline
