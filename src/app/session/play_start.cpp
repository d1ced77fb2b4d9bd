/*
 * Settles where play begins, a scene file winning over a build index, either as a path or by
 * loading it.
 */
#include "app/session/play_start.h"

#include <filesystem>

#include "engine/runtime.h"

namespace wrapline {

std::string start_scene_file(Runtime& rt, const PlayStart& start) {
    if (!start.file.empty()) return start.file;
    const auto& build = rt.scenes().build_list();
    // With three entries, index 3 or -1 gives an empty string.
    if (start.scene < 0 || size_t(start.scene) >= build.size()) return {};
    return (std::filesystem::path(rt.options().content_dir) / build[size_t(start.scene)]).string();
}

bool open_start_scene(Runtime& rt, const PlayStart& start) {
    // Read even when a scene file is given, though only a start by index depends on the result.
    const bool listed = rt.scenes().load_build_list(rt.options().content_dir);
    if (!start.file.empty()) {
        rt.log().debug("playing " + start.file);
        rt.scenes().load_file(start.file);
        return rt.scenes().perform_pending_load();
    }
    if (!listed) return false;
    // Guards only the log line's lookup in the list.
    if (start.scene < rt.scenes().scene_count())
        rt.log().debug("playing from build index " + std::to_string(start.scene) + " (" +
                       rt.scenes().build_list()[size_t(start.scene)] + ")");
    rt.scenes().load(start.scene);
    return rt.scenes().perform_pending_load();
}

}  // namespace wrapline
