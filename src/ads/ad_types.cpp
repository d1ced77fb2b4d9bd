/*
 * Adds the two ad manager classes to the type registry given.
 */
#include "ads/ad_types.h"

#include "ads/ad_manager.h"
#include "ads/irs_ad_manager.h"

namespace wrapline {

void register_ad_types(TypeRegistry& types) {
    types.add<AdManager>();
    types.add<IrsAdManager>();
}

}  // namespace wrapline
