/*
 * Hands the four ad manager components to a type registry in one call, so the caller needs none of
 * their headers.
 */
#include "game/ads/ad_types.h"

#include "game/ads/ad_manager.h"
#include "game/ads/google_ads_manager.h"
#include "game/ads/google_ads_manager1.h"
#include "game/ads/irs_ad_manager.h"

namespace wrapline {

void register_ad_types(TypeRegistry& types) {
    types.add<AdManager>();
    types.add<IrsAdManager>();
    types.add<GoogleAdsManager>();
    types.add<GoogleAdsManager1>();
}

}  // namespace wrapline
