/*
 * Keeps a stamp (existence, time, size) for each file the watched scene uses and loads the scene
 * again when one differs. read_scene parses the file and rebuilds the stamps, poll compares them
 * with the disk, and reload loads only what has just parsed. The runtime's load count shows when
 * play itself has loaded a scene. begin comes before poll, since it names the file and takes the
 * first stamps.
 */
#include "app/watch/scene_watch.h"

#include <functional>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// The prefab and controller files a parsed scene uses, its own file included.
void files_used(const SceneDoc& doc, const Assets& assets, std::map<std::string, bool>& out) {
    out[doc.file] = true;
    std::function<void(const ObjectSpec&)> visit = [&](const ObjectSpec& o) {
        for (auto& c : o.components)
            for (auto& f : c.fields)
                if (f.field->kind == FieldKind::Controller)
                    if (auto* name = std::get_if<std::string>(&f.value.plain); name && !name->empty())
                        out[assets.controller_path(*name)] = true;
        for (auto& child : o.children) visit(*child);
    };
    for (auto& r : doc.roots) visit(*r);
    // A prefab is a parsed document too, so the prefabs and controllers it uses are gathered the
    // same way.
    for (auto& [name, prefab] : doc.prefabs) files_used(*prefab, assets, out);
}

}  // namespace

SceneWatch::SceneWatch(Runtime& rt, double poll_seconds) : rt_(rt), poll_seconds_(poll_seconds) {}

SceneWatch::Stamp SceneWatch::stamp_of(const std::string& path) {
    Stamp s;
    std::error_code ec;
    s.time = fs::last_write_time(path, ec);
    // An unreadable path gets the default stamp: two such stamps are equal, so a missing file
    // counts as a change only when it appears.
    if (ec) return {};
    s.exists = true;
    if (fs::is_regular_file(path, ec)) s.size = fs::file_size(path, ec);
    return s;
}

void SceneWatch::begin(const std::string& file, int build_index) {
    file_ = file;
    build_index_ = build_index;
    stamps_.clear();
    seen_loads_ = rt_.scenes().loads();
    const bool loaded = rt_.scenes().active_file() == file;
    // A failed parse has already set its own error; this one is for a file that parses but is not
    // the active scene.
    if (read_scene() && !loaded) error_ = file + ": the scene did not load";
    if (!error_.empty()) rt_.log().error("watch: " + error_);
    rt_.log().debug("watch: watching " + file_);
}

void SceneWatch::poll(double now) {
    if (now < next_poll_) return;
    // Counted from this call, not from the time that was due: with 0.3 s, a poll at 12.0 after a
    // stall sets 12.3, and missed polls are not made up.
    next_poll_ = now + poll_seconds_;
    follow_scene_change();
    if (changed()) reload();
}

// Play moved to another scene (a level button, the next level): watch that one.
void SceneWatch::follow_scene_change() {
    if (rt_.scenes().loads() == seen_loads_) return;
    seen_loads_ = rt_.scenes().loads();
    const std::string& active = rt_.scenes().active_file();
    // The same scene loaded again by play keeps its stamps, so an edit made since they were taken
    // still counts as a change.
    if (active.empty() || active == file_) return;
    file_ = active;
    build_index_ = rt_.scenes().active_index();
    // Emptied first, because read_scene carries the old paths over when the parse fails, and those
    // belong to the scene just left.
    stamps_.clear();
    error_.clear();
    read_scene();
    rt_.log().debug("watch: watching " + file_);
}

bool SceneWatch::changed() const {
    for (auto& [path, stamp] : stamps_)
        if (!(stamp_of(path) == stamp)) return true;
    return false;
}

void SceneWatch::reload() {
    if (!read_scene()) {
        rt_.log().error("watch: " + error_);
        return;
    }
    if (build_index_ >= 0) rt_.scenes().load(build_index_);
    else rt_.scenes().load_file(file_);
    if (!rt_.scenes().perform_pending_load()) {
        error_ = file_ + ": the scene did not load";
        rt_.log().error("watch: " + error_);
        return;
    }
    seen_loads_ = rt_.scenes().loads();
    ++reloads_;
    rt_.log().debug("watch: reloaded " + file_);
}

bool SceneWatch::read_scene() {
    // The catalogue again: the edit may have added a prefab, a controller or a sound.
    Assets& assets = rt_.assets();
    assets.load(assets.content_dir(), rt_.log());
    SceneLoader loader(rt_.types(), assets);
    ParsedScene parsed = loader.parse_file(file_);
    std::map<std::string, bool> used;
    if (parsed.doc) {
        files_used(*parsed.doc, assets, used);
    } else {
        // What it would use is unknown: a prefab or controller it names may
        // be about to appear, which changes its folder.
        for (auto& [path, stamp] : stamps_) used[path] = true;
        used[file_] = true;
        used[(fs::path(assets.content_dir()) / "prefabs").string()] = true;
        used[(fs::path(assets.content_dir()) / "animations").string()] = true;
    }
    stamps_.clear();
    // Stamped afresh after a failed parse too, so a broken file is not parsed and logged again at
    // every poll.
    for (auto& [path, yes] : used) stamps_[path] = stamp_of(path);
    error_ = parsed.doc ? std::string() : parsed.first_error();
    return parsed.doc != nullptr;
}

}  // namespace wrapline
