/*
 * Loads the build list, asks for its first scene and performs that pending load at once, so the
 * result is known on return.
 */
#include "app/play_start.h"

#include "engine/runtime.h"

namespace wrapline {

bool open_start_scene(Runtime& rt) {
    if (!rt.scenes().load_build_list(rt.options().content_dir)) return false;
    const int index = 0;
    // Keeps the log text from indexing an empty list; the load below is asked for either way.
    if (index < rt.scenes().scene_count())
        rt.log().debug("playing from build index " + std::to_string(index) + " (" + rt.scenes().build_list()[size_t(index)] + ")");
    rt.scenes().load(index);
    return rt.scenes().perform_pending_load();
}

}  // namespace wrapline
