/*
 * Puts the app version into a store key, so each version keeps its own value.
 */
#include "game/crossprom/cross_prom_static_data.h"

#include "engine/runtime.h"

namespace wrapline {

std::string CrossPromStaticData::PLAYER_PREFS_VALUE() { return "CrossProm" + runtime().version(); }

}  // namespace wrapline
