#pragma once
// Scenes by build index. A load asked for during a frame happens at its end;
// the last request of the frame wins. Objects kept alive carry over.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace wrapline {

class Assets;
class ContentMemo;
class Log;
class TypeRegistry;
class World;

class SceneManager {
public:
    SceneManager(World& world, const TypeRegistry& types, const Assets& assets, Log& log);

    // Reads content/build.json. False (with a log line) when it is missing or broken.
    bool load_build_list(const std::string& content_dir);
    // Why the last load_build_list() failed, as logged; empty after a good one.
    const std::string& build_list_error() const { return build_list_error_; }
    const std::vector<std::string>& build_list() const { return build_list_; }
    int scene_count() const { return int(build_list_.size()); }

    // Asks for a scene change at the end of this frame.
    void load(int build_index);
    // Loads a scene file that is not in the build list (build index -1).
    void load_file(const std::string& path);
    bool load_pending() const { return pending_index_.has_value() || !pending_file_.empty(); }
    // End of frame: unloads the active scene and loads the requested one.
    // False when the requested scene could not be loaded (the old one stays).
    bool perform_pending_load();

    int active_index() const { return active_index_; }
    const std::string& active_name() const { return active_name_; }
    // The file the active scene was loaded from (empty before the first load).
    const std::string& active_file() const { return active_file_; }
    std::optional<Vec3> active_gravity() const { return gravity_; }
    // How many scene loads have completed (a scene change counter for systems).
    int loads() const { return loads_; }
    // The build list and scene files come from `memo` (kept by the caller)
    // after their first reading; null reads them at every call.
    void use_memo(ContentMemo* memo) { memo_ = memo; }
    // Called after each completed load, once the scene's objects are made:
    // the runtime hands the scene's settings (gravity) to the systems here.
    void on_loaded(std::function<void()> listener) { loaded_listeners_.push_back(std::move(listener)); }

private:
    bool load_now(const std::string& path, int index);

    World& world_;
    const TypeRegistry& types_;
    const Assets& assets_;
    Log& log_;
    std::string content_dir_;
    std::vector<std::string> build_list_;
    std::string build_list_error_;
    std::optional<int> pending_index_;
    std::string pending_file_;
    int active_index_ = -1;
    std::string active_name_;
    std::string active_file_;
    std::optional<Vec3> gravity_;
    int loads_ = 0;
    ContentMemo* memo_ = nullptr;
    std::vector<std::function<void()>> loaded_listeners_;
};

}  // namespace wrapline
