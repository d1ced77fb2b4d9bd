/*
 * Adds the promotion's component classes to a type registry in one call, which the game's own
 * registration makes at start-up.
 */
#include "game/crossprom/crossprom_types.h"

#include "game/crossprom/cross_prom_controller.h"
#include "game/crossprom/cross_promosion_get_value.h"
#include "game/crossprom/crosspromo_call_backs.h"

namespace wrapline {

void register_crossprom_types(TypeRegistry& types) {
    types.add<CrossPromController>();
    types.add<CrossPromosionGetValue>();
    types.add<CrosspromoCallBacks>();
}

}  // namespace wrapline
