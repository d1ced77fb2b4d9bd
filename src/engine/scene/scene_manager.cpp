/*
 * Holds at most one pending request, because load() and load_file() each clear what the other set.
 * perform_pending_load() turns an index into a path under the content folder, or takes a file path
 * as given, and load_now() parses it, clears the world and builds the new scene. Indices resolve
 * only after load_build_list() has succeeded, since the list starts empty.
 */
#include "engine/scene/scene_manager.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/core/bounded_file.h"
#include "engine/core/content_memo.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

namespace fs = std::filesystem;

SceneManager::SceneManager(World& world, const TypeRegistry& types, const Assets& assets, Log& log)
    : world_(world), types_(types), assets_(assets), log_(log) {}

namespace {

struct BuildList {
    std::vector<std::string> scenes;
    std::string error;  // empty when the list was read
};

BuildList read_build_list(const std::string& path) {
    BuildList out;
    BoundedFile file = read_bounded_file(path, kSettingsFileBytes);
    if (!file.ok()) {
        // The cause matters: a missing list and an unreadable folder differ.
        out.error = path + ": no build list (" + file.error + ")";
        return out;
    }
    try {
        JsonText read = parse_json(file.text);
        if (!read.ok()) throw std::runtime_error(read.error);
        const nlohmann::json& root = read.value;
        // at() throws when "scenes" is absent and get() when an entry is not a string, so both end
        // in the catch below.
        for (auto& s : root.at("scenes")) out.scenes.push_back(s.get<std::string>());
    } catch (const std::exception& e) {
        out.error = path + ": broken build list: " + e.what();
        // Drops the entries read before the bad one: ["a.json", 5] gives an empty list, not one
        // scene.
        out.scenes.clear();
    }
    return out;
}

}  // namespace

bool SceneManager::load_build_list(const std::string& content_dir) {
    content_dir_ = content_dir;
    const std::string path = (fs::path(content_dir) / "build.json").string();
    const std::shared_ptr<const BuildList> list = remembered<BuildList>(memo_, path, [&] { return read_build_list(path); });
    // A failed read also replaces the previous list, leaving no valid index.
    build_list_ = list->scenes;
    build_list_error_ = list->error;
    if (!build_list_error_.empty()) {
        log_.error(build_list_error_);
        return false;
    }
    return true;
}

void SceneManager::load(int build_index) {
    pending_index_ = build_index;
    pending_file_.clear();
}

void SceneManager::load_file(const std::string& path) {
    pending_file_ = path;
    pending_index_.reset();
}

bool SceneManager::perform_pending_load() {
    if (!load_pending()) return true;
    // The request is copied and cleared before loading, so a failed one is not retried next frame
    // and one made by a hook or listener during the load survives.
    std::string file = pending_file_;
    int index = pending_index_.value_or(-1);
    pending_file_.clear();
    pending_index_.reset();
    if (file.empty()) {
        if (index < 0 || index >= scene_count()) {
            log_.error("Scene with build index " + std::to_string(index) + " is not in the build list (" +
                       std::to_string(scene_count()) + " scenes)");
            return false;
        }
        file = (fs::path(content_dir_) / build_list_[index]).string();
    }
    return load_now(file, index);
}

bool SceneManager::load_now(const std::string& path, int index) {
    SceneLoader loader(types_, assets_);
    const std::shared_ptr<const ParsedScene> held =
        remembered<ParsedScene>(memo_, path, [&] { return loader.parse_file(path); });
    const ParsedScene& parsed = *held;
    for (auto& p : parsed.problems)
        if (!p.error) log_.warning(p.message);
    // Returning here, before the world is touched, keeps the old scene and its active_ values.
    if (!parsed.doc) {
        log_.error(parsed.first_error());
        return false;
    }
    world_.destroy_scene_objects();
    world_.flush_destroyed();
    // Set before instantiate(), so awake hooks already see the new scene's name, index and
    // gravity.
    active_index_ = index;
    active_name_ = parsed.doc->name;
    active_file_ = path;
    gravity_ = parsed.doc->gravity;
    ++loads_;
    loader.instantiate(*parsed.doc, world_);
    // A listener must not call on_loaded() here: growing the vector would invalidate this loop.
    for (const auto& listener : loaded_listeners_) listener();
    return true;
}

}  // namespace wrapline
