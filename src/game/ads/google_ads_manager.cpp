/*
 * Requests the first set's ads and answers their events, leaving the shared work to the
 * GoogleAdsTwin base, which is given this set's ids, handles and flag. start() sets the SDK up,
 * and InvokId() makes the first requests that the hub's switches allow. After a failure the
 * rectangles ask again, while the bottom banner, the interstitial and a rewarded ad out of
 * attempts move on to GoogleAdsManager1, called by name.
 */
#include "game/ads/google_ads_manager.h"

#include "game/ads/google_ads_hub.h"
#include "engine/runtime.h"

namespace wrapline {

thread_local Ref<GoogleAdsManager> GoogleAdsManager::instance;

void GoogleAdsManager::reflect(TypeBuilder<GoogleAdsManager>& t) {
    t.static_field("instance", &instance);
    reflect_first_handles(t);
    reflect_handle(t, "BigBannerBotom", &GoogleAdsManager::BigBannerBotom);
    t.field("RewardType", &GoogleAdsManager::RewardType)
        .field("BannerId1", &GoogleAdsManager::BannerId1)
        .field("InterId1", &GoogleAdsManager::InterId1)
        .field("RewardId1", &GoogleAdsManager::RewardId1)
        .field("CenretBannerId", &GoogleAdsManager::CenretBannerId)
        .field("Check", &GoogleAdsManager::Check);
    // AdManager polls the ready flag under the name "GoogleInter1". The flag and the app-open id
    // are passed with their names because the second set calls its own "GoogleInter2" and
    // "AD_UNIT_ID2".
    reflect_last_fields(t, "GoogleInter1", &GoogleAdsManager::GoogleInter1, "AD_UNIT_ID",
                        &GoogleAdsManager::AD_UNIT_ID);
    reflect_shared_operations(t);
    t.op("RequestRectengleBannerBotom", &GoogleAdsManager::RequestRectengleBannerBotom)
        .op("HideRectengleBannerBottom", &GoogleAdsManager::HideRectengleBannerBottom)
        .op("DestroyBannerBottom", &GoogleAdsManager::DestroyBannerBottom);
}

void GoogleAdsManager::start() {
    // For the whole app: the second set relies on this too.
    AdRequestConfiguration configuration;
    configuration.child_directed = true;
    configuration.max_ad_content_rating = "G";
    // The configuration goes in before initialize(), so the SDK starts with the child-directed
    // setting and the G rating already in place.
    sdk().set_request_configuration(configuration);
    sdk().initialize([] {});
}

void GoogleAdsManager::on_application_pause(bool paused) {
    debug_log(paused ? "True" : "False");
    // The match is exact: "True" or an empty Check leaves a resume without an ad.
    if (!paused && Check == "true") ShowAdIfAvailable();
}

void GoogleAdsManager::InvokId() {
    debug_log("InvokId: starting the Google ads");
    // The two switches are independent. With AdsPerameter "3" and PreLoad "true" no banner is
    // requested but the interstitial is, since the hub's mediation-first order can still fall back
    // on it.
    if (hub_switch_is("AdsPerameter", {"1", "2"})) RequestBottomBanner();
    if (hub_switch_is("PreLoad", {"true"})) RequestInterstitial();
    debug_log("InvokId: Google ads started");
}

// Banners.

void GoogleAdsManager::RequestBottomBanner() { request_bottom_banner(BannerId1); }
void GoogleAdsManager::RequestRectengleBanner() { request_centre_rectangle(CenretBannerId); }

// Shares the centre rectangle's unit id but has its own handle, so each rectangle can be hidden or
// destroyed without the other.
void GoogleAdsManager::RequestRectengleBannerBotom() {
    // Despite its name this rectangle sits at the top edge.
    request_banner(BigBannerBotom, CenretBannerId, BannerSize::MediumRectangle, AdPosition::Top,
                   {&GoogleAdsManager::HandleOnAdLoaded3Bottom, &GoogleAdsManager::HandleOnAdFailedToLoad3Bottom,
                    &GoogleAdsManager::HandleOnAdOpened3Bottom, &GoogleAdsManager::HandleOnAdClosed3Bottom});
}

void GoogleAdsManager::HideRectengleBannerBottom() { hide_banner(BigBannerBotom); }
void GoogleAdsManager::DestroyBannerBottom() { destroy_banner(BigBannerBotom, "Destroy top rectangle banner"); }

void GoogleAdsManager::HandleOnAdFailedToLoad2(const GoogleAdEventData& e) {
    // If the second set's banner fails too, its own handler decides whether the mediation manager
    // gets a turn.
    call_manager("GoogleAdsManager1", "instance", "RequestBottomBanner");
    log_banner_failure(e);
}

// The rectangles retry themselves after every failure, with no limit.
void GoogleAdsManager::HandleOnAdFailedToLoad3(const GoogleAdEventData& e) {
    RequestRectengleBanner();
    log_banner_failure(e);
}

void GoogleAdsManager::HandleOnAdFailedToLoad3Bottom(const GoogleAdEventData& e) {
    RequestRectengleBannerBotom();
    log_banner_failure(e);
}

// Only the failure handler has to tell the rectangles apart, so that the retry asks for the one
// that failed. These three pass their events to the centre rectangle's handlers.
void GoogleAdsManager::HandleOnAdLoaded3Bottom(const GoogleAdEventData& e) { HandleOnAdLoaded3(e); }
void GoogleAdsManager::HandleOnAdOpened3Bottom(const GoogleAdEventData& e) { HandleOnAdOpened3(e); }
void GoogleAdsManager::HandleOnAdClosed3Bottom(const GoogleAdEventData& e) { HandleOnAdClosed3(e); }

// Interstitial.

void GoogleAdsManager::RequestInterstitial() { request_interstitial("Interstitial 1 Request", InterId1); }

void GoogleAdsManager::HandleOnAdLoaded(const GoogleAdEventData&) {
    interstitial_loaded(GoogleInter1);
    debug_log("Inteer 1 load thay");
    debug_log("HandleAdLoaded event received");
}

// The overlay stays: the second set's handlers hide it.
void GoogleAdsManager::HandleOnAdFailedToLoad(const GoogleAdEventData& e) {
    // With the flag cleared, the hub's preload order skips this source.
    GoogleInter1 = false;
    interstitial_failed();
    log_interstitial_failure(e);
    call_manager("GoogleAdsManager1", "instance", "RetryInterstitial");
}

// Rewarded.

void GoogleAdsManager::RequestRewardBasedVideo() {
    request_rewarded(RewardId1, "Rewda 1 is Load");
    debug_log("Rewda 1 is Load");
}

void GoogleAdsManager::HandleRewardedAdFailedToLoad(const GoogleAdEventData& e) {
    // While attempts remain this set asks itself again. After that the second set takes over, with
    // the RewardType that AdManager::Reward() wrote to both.
    if (rewarded_attempts_spent())
        call_manager("GoogleAdsManager1", "instance", "RequestRewardBasedVideo");
    else
        RequestRewardBasedVideo();
    log_rewarded_failure(e);
}

// Loaded for portrait, whereas the second set loads its app-open ad for LandscapeLeft.
void GoogleAdsManager::LoadAppOpenAd() { load_app_open(AD_UNIT_ID, ScreenOrientation::Portrait); }

}  // namespace wrapline
