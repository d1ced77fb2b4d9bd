/*
 * Reads the reduced-motion flag from the store and hands it to the runtime and, where there is
 * one, the scene drawer.
 */
#include "game/navigation/motion_setting.h"

#include "engine/draw/scene_drawer.h"
#include "engine/runtime.h"

namespace wrapline::motion_setting {

bool stored_reduced(Runtime& rt) { return rt.store().get_int(kReducedMotionKey, 0) != 0; }

void apply_stored(Runtime& rt) {
    const bool reduced = stored_reduced(rt);
    rt.set_reduced_motion(reduced);
    if (SceneDrawer* drawer = rt.subsystem<SceneDrawer>()) drawer->set_reduced_motion(reduced);
}

}  // namespace wrapline::motion_setting
