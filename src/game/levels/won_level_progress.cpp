/*
 * Stores the level after the one won, capped at the last scene: with 10 scenes, winning index 3
 * asks for 4 and winning 9 asks for 9.
 */
#include "game/levels/won_level_progress.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace wrapline {

void keep_won_level(Store& store, const SceneManager& scenes) {
    const int last = scenes.scene_count() - 1;
    const int won = scenes.active_index();
    if (won < 0 || won > last) return;
    store.raise_int("CurrentLevelNo", std::min(won + 1, last));
}

}  // namespace wrapline
