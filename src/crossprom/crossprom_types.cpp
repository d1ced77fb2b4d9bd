/*
 * Registers the three promotion components with the type registry, which needs their full class
 * definitions, hence the includes.
 */
#include "crossprom/crossprom_types.h"

#include "crossprom/cross_prom_controller.h"
#include "crossprom/cross_promosion_get_value.h"
#include "crossprom/crosspromo_call_backs.h"

namespace wrapline {

void register_crossprom_types(TypeRegistry& types) {
    types.add<CrossPromController>();
    types.add<CrossPromosionGetValue>();
    types.add<CrosspromoCallBacks>();
}

}  // namespace wrapline
