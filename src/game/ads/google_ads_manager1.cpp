/*
 * Runs the second set of Google ads on the same base as the first, with its own ids and ready
 * flag. The first set calls it by name when a bottom banner, an interstitial or a rewarded ad
 * fails there. Its own failed interstitial moves on to IrsAdManager. It does not set the SDK up
 * but relies on GoogleAdsManager::start() for that.
 */
#include "game/ads/google_ads_manager1.h"

#include "game/ads/google_ads_hub.h"
#include "engine/runtime.h"

namespace wrapline {

thread_local Ref<GoogleAdsManager1> GoogleAdsManager1::instance;

void GoogleAdsManager1::reflect(TypeBuilder<GoogleAdsManager1>& t) {
    t.static_field("instance", &instance);
    reflect_first_handles(t);
    t.field("RewardType", &GoogleAdsManager1::RewardType)
        .field("BannerId2", &GoogleAdsManager1::BannerId2)
        .field("InterId2", &GoogleAdsManager1::InterId2)
        .field("RewardId2", &GoogleAdsManager1::RewardId2)
        .field("CenretBannerId2", &GoogleAdsManager1::CenretBannerId2);
    reflect_last_fields(t, "GoogleInter2", &GoogleAdsManager1::GoogleInter2, "AD_UNIT_ID2",
                        &GoogleAdsManager1::AD_UNIT_ID2);
    reflect_shared_operations(t);
}

void GoogleAdsManager1::InvokId() { debug_log("InvokId: the second Google set starts nothing"); }

// Banners.

void GoogleAdsManager1::RequestBottomBanner() { request_bottom_banner(BannerId2); }
void GoogleAdsManager1::RequestRectengleBanner() { request_centre_rectangle(CenretBannerId2); }

void GoogleAdsManager1::HandleOnAdFailedToLoad2(const GoogleAdEventData& e) {
    // With "2" the first set also starts a bottom banner, but the chain ends here; only "1" and
    // "5" go on to the mediation banner.
    if (hub_switch_is("AdsPerameter", {"1", "5"})) call_manager("IrsAdManager", "Instance", "BannerInit");
    log_banner_failure(e);
}

// No rectangle retry here: a failed rectangle makes way for the bottom banner.
void GoogleAdsManager1::HandleOnAdFailedToLoad3(const GoogleAdEventData& e) {
    // Goes through the registered instance, so no banner is requested when none is set.
    if (GoogleAdsManager1* manager = instance.get()) manager->RequestBottomBanner();
    log_banner_failure(e);
}

// Interstitial.

void GoogleAdsManager1::RequestInterstitial() { request_interstitial("Interretiv  GoogleAds 2", InterId2); }

void GoogleAdsManager1::HandleOnAdLoaded(const GoogleAdEventData&) {
    interstitial_loaded(GoogleInter2);
    debug_log("HandleAdLoaded event received");
}

void GoogleAdsManager1::HandleOnAdFailedToLoad(const GoogleAdEventData& e) {
    // The first set leaves the overlay up when it hands over, so it is taken down here, before the
    // mediation manager is asked to retry.
    hide_loading_overlay();
    GoogleInter2 = false;
    interstitial_failed();
    log_interstitial_failure(e);
    call_manager("IrsAdManager", "Instance", "RetryInterstitial");
}

// Rewarded: after this set's third counted failure the attempt ends, with no ad.

void GoogleAdsManager1::RequestRewardBasedVideo() { request_rewarded(RewardId2, "Rewda 2 is Load"); }

void GoogleAdsManager1::HandleRewardedAdFailedToLoad(const GoogleAdEventData& e) {
    // The overlay stays up while attempts remain, because another request follows at once.
    if (rewarded_attempts_spent())
        hide_loading_overlay();
    else
        RequestRewardBasedVideo();
    log_rewarded_failure(e);
}

void GoogleAdsManager1::LoadAppOpenAd() { load_app_open(AD_UNIT_ID2, ScreenOrientation::LandscapeLeft); }

}  // namespace wrapline
