/*
 * Drives banners, interstitials, rewarded ads and app-open ads for a manager class Self, whose own
 * fields hold the ad handles, the reward kind and the flags. A request creates or loads an ad in
 * the SDK, and the SDK's events come back through handlers that log, show, load again or raise a
 * flag. A show method does nothing until a request has put a handle in its field. The reward takes
 * the longest path: ShowRewardBasedVideo notes its kind, the earned handler raises Okkkk, and
 * update grants it. Failed interstitial loads feed the retry spacing that RetryInterstitial obeys.
 */
#include "game/ads/google_ads_twin.h"

#include "game/ads/google_ads_hub.h"
#include "game/ads/google_ads_manager.h"
#include "game/ads/google_ads_manager1.h"
#include "engine/runtime.h"

namespace wrapline {

namespace {
constexpr const char* kAdLoaded = "HandleAdLoaded event received";
constexpr const char* kAdClosed = "HandleAdClosed event received";
constexpr const char* kFailedToReceive = "HandleFailedToReceiveAd event received with message: ";
}  // namespace

// Creation and the frame hook.

template <class Self>
void GoogleAdsTwin<Self>::awake() {
    // The whole object goes, not just this component, so whatever else sits on a duplicate is lost
    // with it. The return leaves instance untouched.
    if (Self::instance) {  // a destroyed one reads as absent
        runtime().world().destroy(object());
        return;
    }
    Self::instance = Ref<Self>(&self());
    self().Okkkk = false;
}

template <class Self>
void GoogleAdsTwin<Self>::update() {
    // The earned handler only raises the flag, so the scene load a reward
    // causes always starts from inside the frame.
    if (!self().Okkkk) return;
    // Lowered before the grant, so a reward earned while RewardNow runs is kept for the next frame
    // instead of being wiped.
    self().Okkkk = false;
    RewardNow();
}

template <class Self>
void GoogleAdsTwin<Self>::RewardNow() {
    // A reference, so clear() below empties the manager's own field. "SkipLevel" calls the scene
    // loader and another kind is only logged, but both are used up, so a repeated earned event
    // finds nothing to grant.
    std::string& kind = self().RewardType;
    debug_log(kind.empty() ? "null" : kind);
    if (kind == "SkipLevel") call_manager("Scence_Loader", "Instash", "RewadSkipLevel");
    kind.clear();
}

// Reflection.

template <class Self>
void GoogleAdsTwin<Self>::reflect_handle(TypeBuilder<Self>& t, const char* name, AdObject Self::*handle) {
    t.template property<int>(
        name, [handle](const Self& s) { return int((s.*handle).id); },
        [handle](Self& s, int id) { s.*handle = AdObject{uint32_t(id)}; }, Access::Private);
}

template <class Self>
void GoogleAdsTwin<Self>::reflect_first_handles(TypeBuilder<Self>& t) {
    reflect_handle(t, "interstitial", &Self::interstitial);
    reflect_handle(t, "bannerAd", &Self::bannerAd);
    reflect_handle(t, "rewardBasedVideo", &Self::rewardBasedVideo);
    reflect_handle(t, "Bannerbottom", &Self::Bannerbottom);
}

template <class Self>
void GoogleAdsTwin<Self>::reflect_last_fields(TypeBuilder<Self>& t, const char* ready_name, bool Self::*ready,
                                              const char* app_open_name, std::string Self::*app_open_unit) {
    t.field("Okkkk", &Self::Okkkk)
        .field(ready_name, ready)
        .field("sem", &Self::sem)
        .field(app_open_name, app_open_unit);
    reflect_handle(t, "ad", &Self::ad);
    t.field("isShowingAd", &Self::isShowingAd, Access::Private);
}

template <class Self>
void GoogleAdsTwin<Self>::reflect_shared_operations(TypeBuilder<Self>& t) {
    t.op("InvokId", &Self::InvokId)
        .op("RequestBottomBanner", &Self::RequestBottomBanner)
        .op("RequestRectengleBanner", &Self::RequestRectengleBanner)
        .op("HideRectengleBanner", &Self::HideRectengleBanner)
        .op("DestroyBanner", &Self::DestroyBanner)
        .op("RequestInterstitial", &Self::RequestInterstitial)
        .op("ShowInterstitial", &Self::ShowInterstitial)
        .op("RequestRewardBasedVideo", &Self::RequestRewardBasedVideo)
        .template op<std::string>("ShowRewardBasedVideo", &Self::ShowRewardBasedVideo)
        .op("LoadAppOpenAd", &Self::LoadAppOpenAd)
        .op("ShowAdIfAvailable", &Self::ShowAdIfAvailable)
        .op("RetryInterstitial", &Self::RetryInterstitial);
}

template <class Self>
GoogleAdSdk& GoogleAdsTwin<Self>::sdk() {
    return runtime().google_ads();
}

template <class Self>
void GoogleAdsTwin<Self>::listen(AdObject ad,
                                 std::initializer_list<std::pair<GoogleAdEvent, Handler>> handlers) const {
    const Ref<Self> manager(&self());
    for (auto [event, member] : handlers)
        sdk().on(ad, event, [manager, member = member](const GoogleAdEventData& e) {
            if (Self* m = manager.get()) (m->*member)(e);
        });
}

// Banners.

template <class Self>
void GoogleAdsTwin<Self>::request_banner(AdObject& view, const std::string& unit_id, BannerSize size,
                                         AdPosition position, const BannerHandlers& handlers) {
    // view is the manager's own field and the only handle kept, so the old banner has to be
    // destroyed before create_banner's result overwrites it.
    if (view) sdk().destroy_banner(view);
    view = sdk().create_banner(unit_id, size, position);
    sdk().load(view);
    debug_log("Banner is Load");
    listen(view, {{GoogleAdEvent::Loaded, handlers.loaded}, {GoogleAdEvent::FailedToLoad, handlers.failed},
                  {GoogleAdEvent::Opening, handlers.opened}, {GoogleAdEvent::Closed, handlers.closed}});
}

template <class Self>
void GoogleAdsTwin<Self>::request_bottom_banner(const std::string& unit_id) {
    // The braces fill BannerHandlers in order: loaded, failed, opened, closed. All four have one
    // type, so a swap would still compile. The failure handler is not defined in this class; each
    // manager has to supply it.
    request_banner(self().Bannerbottom, unit_id, BannerSize::Banner, AdPosition::Bottom,
                   {&Self::HandleOnAdLoaded2, &Self::HandleOnAdFailedToLoad2, &Self::HandleOnAdOpened2,
                    &Self::HandleOnAdClosed2});
}

template <class Self>
void GoogleAdsTwin<Self>::request_centre_rectangle(const std::string& unit_id) {
    request_banner(self().bannerAd, unit_id, BannerSize::MediumRectangle, AdPosition::Center,
                   {&Self::HandleOnAdLoaded3, &Self::HandleOnAdFailedToLoad3, &Self::HandleOnAdOpened3,
                    &Self::HandleOnAdClosed3});
}

template <class Self>
void GoogleAdsTwin<Self>::hide_banner(AdObject view) {
    if (view) sdk().hide_banner(view);
}

template <class Self>
void GoogleAdsTwin<Self>::destroy_banner(AdObject& view, const char* marker) {
    // Clearing the handle afterwards makes a second call do nothing and keeps the next request
    // from destroying the same banner again. hide_banner, by contrast, leaves the handle held.
    if (!view) return;
    debug_log(marker);
    sdk().destroy_banner(view);
    view = {};
}

template <class Self>
void GoogleAdsTwin<Self>::HideRectengleBanner() {
    hide_banner(self().bannerAd);
}

template <class Self>
void GoogleAdsTwin<Self>::DestroyBanner() {
    destroy_banner(self().bannerAd, "Destroy centre rectangle banner");
}

template <class Self>
void GoogleAdsTwin<Self>::log_banner_failure(const GoogleAdEventData& e) const {
    debug_log(kFailedToReceive + e.error.message);
}

template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdLoaded2(const GoogleAdEventData&) {
    debug_log(kAdLoaded);
}
template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdOpened2(const GoogleAdEventData&) {
    debug_log("HandleAdOpened event received");
}
template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdClosed2(const GoogleAdEventData&) {
    debug_log(kAdClosed);
}
template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdLoaded3(const GoogleAdEventData& e) {
    HandleOnAdLoaded2(e);
}
template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdOpened3(const GoogleAdEventData& e) {
    HandleOnAdOpened2(e);
}
template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdClosed3(const GoogleAdEventData& e) {
    HandleOnAdClosed2(e);
}

// Interstitial.

template <class Self>
void GoogleAdsTwin<Self>::request_interstitial(const char* line, const std::string& unit_id) {
    debug_log(line);
    // A reference to the manager's field, so the show methods see the new ad as soon as it exists.
    // The handlers are attached before the load, so its outcome cannot arrive unheard.
    AdObject& ad = self().interstitial;
    ad = sdk().create_interstitial(unit_id);
    listen(ad, {{GoogleAdEvent::Loaded, &Self::HandleOnAdLoaded},
                {GoogleAdEvent::FailedToLoad, &Self::HandleOnAdFailedToLoad},
                {GoogleAdEvent::Opening, &Self::HandleOnAdOpening},
                {GoogleAdEvent::Closed, &Self::HandleOnAdClosed},
                {GoogleAdEvent::ImpressionRecorded, &Self::HandelOnAdDidRecordImpression}});
    sdk().load(ad);
}

template <class Self>
void GoogleAdsTwin<Self>::interstitial_failed() {
    interstitial_retry_.failed(runtime().time().time);
}

template <class Self>
void GoogleAdsTwin<Self>::RetryInterstitial() {
    // With 0.6 s of the wait left, for example, the request is set for 0.6 s from now, and another
    // call in that time returns at is_invoking. At 0 or less the request goes out within this
    // call.
    const double wait = interstitial_retry_.wait_from(runtime().time().time);
    if (wait <= 0) {
        self().RequestInterstitial();
        return;
    }
    if (is_invoking("RequestInterstitial")) return;
    debug_log("interstitial " + interstitial_retry_.retry_text());
    invoke("RequestInterstitial", wait);
}

template <class Self>
void GoogleAdsTwin<Self>::interstitial_loaded(bool& ready) {
    // A good load resets the spacing. `ready` goes up even when PostLoad has just shown the ad, so
    // it tells that a load succeeded, not that an ad is still waiting.
    interstitial_retry_.succeeded();
    hide_loading_overlay();
    if (hub_switch_is("PostLoad", {"true"})) sdk().show(self().interstitial);
    ready = true;
}

template <class Self>
void GoogleAdsTwin<Self>::log_interstitial_failure(const GoogleAdEventData& e) const {
    debug_log(kFailedToReceive + e.error.text());
}

template <class Self>
void GoogleAdsTwin<Self>::ShowInterstitial() {
    const AdObject ad = self().interstitial;
    // The handle exists from the request on, before the ad has loaded, so both tests are needed.
    // An ad still loading is not queued; this call then does nothing.
    if (ad && sdk().is_loaded(ad)) sdk().show(ad);
}

template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdOpening(const GoogleAdEventData&) {
    debug_log("HandleAdOpening event received");
}

template <class Self>
void GoogleAdsTwin<Self>::HandleOnAdClosed(const GoogleAdEventData&) {
    debug_log(kAdClosed);
    // In preload mode the next interstitial is fetched at once; the first
    // set serves it when the Google sources come first.
    if (!hub_switch_is("PreLoad", {"true"})) return;
    // The call goes to a manager by name, not to this object: "1" and "2" pick GoogleAdsManager,
    // also when the second set's ad closed, and another value picks the mediation manager.
    if (hub_switch_is("AdsPerameter", {"1", "2"}))
        call_manager("GoogleAdsManager", "instance", "RequestInterstitial");
    else
        call_manager("IrsAdManager", "Instance", "InterInit");
}

template <class Self>
void GoogleAdsTwin<Self>::HandelOnAdDidRecordImpression(const GoogleAdEventData&) {
    debug_log("Interstitial impression recorded");
}

// Rewarded.

template <class Self>
void GoogleAdsTwin<Self>::request_rewarded(const std::string& unit_id, const char* line) {
    AdObject& ad = self().rewardBasedVideo;
    ad = sdk().create_rewarded(unit_id);
    debug_log(line);
    listen(ad, {{GoogleAdEvent::Loaded, &Self::HandleRewardedAdLoaded},
                {GoogleAdEvent::FailedToLoad, &Self::HandleRewardedAdFailedToLoad},
                {GoogleAdEvent::Opening, &Self::HandleRewardedAdOpening},
                {GoogleAdEvent::FailedToShow, &Self::HandleRewardedAdFailedToShow},
                {GoogleAdEvent::EarnedReward, &Self::HandleUserEarnedReward},
                {GoogleAdEvent::Closed, &Self::HandleRewardedAdClosed},
                {GoogleAdEvent::ImpressionRecorded, &Self::HandelRewadDidRecordImpression}});
    sdk().load(ad);
}

template <class Self>
bool GoogleAdsTwin<Self>::rewarded_attempts_spent() {
    // Only the hand-over starts the count again: failures of separate
    // requests add up, and a successful load leaves the count alone.
    int& failures = self().sem;
    // From 0, the first two failures leave sem at 1 and 2 and give false; the third makes it 3,
    // which is over 2, so it returns to 0 and gives true.
    ++failures;
    if (failures <= 2) return false;
    failures = 0;
    return true;
}

template <class Self>
void GoogleAdsTwin<Self>::log_rewarded_failure(const GoogleAdEventData& e) const {
    debug_log("HandleRewardedAdFailedToLoad event received with message: " + e.error.text());
}

template <class Self>
void GoogleAdsTwin<Self>::ShowRewardBasedVideo(std::string rt) {
    const AdObject ad = self().rewardBasedVideo;
    // Without an ad the reward kind from an earlier call stays.
    if (!ad) return;
    if (sdk().is_loaded(ad)) sdk().show(ad);
    // An ad still loading is shown later by HandleRewardedAdLoaded, so its kind is noted now.
    // Storing it after show is early enough, because the earned handler only raises Okkkk and
    // update reads the kind.
    self().RewardType = std::move(rt);
}

template <class Self>
void GoogleAdsTwin<Self>::HandleRewardedAdLoaded(const GoogleAdEventData&) {
    hide_loading_overlay();
    // No switch is asked here, unlike for the interstitial: requesting a rewarded ad also means
    // showing it once it loads.
    sdk().show(self().rewardBasedVideo);
    debug_log("HandleRewardedAdLoaded event received");
}

template <class Self>
void GoogleAdsTwin<Self>::HandleRewardedAdOpening(const GoogleAdEventData&) {
    debug_log("HandleRewardedAdOpening event received");
}

template <class Self>
void GoogleAdsTwin<Self>::HandleRewardedAdFailedToShow(const GoogleAdEventData& e) {
    if (Self* manager = Self::instance.get()) manager->RequestRewardBasedVideo();
    debug_log("HandleRewardedAdFailedToShow event received with message: " + e.error.message);
}

template <class Self>
void GoogleAdsTwin<Self>::HandleUserEarnedReward(const GoogleAdEventData&) {
    // A flag, not a count: two such events before the next update give one grant.
    self().Okkkk = true;
}

template <class Self>
void GoogleAdsTwin<Self>::HandleRewardedAdClosed(const GoogleAdEventData&) {
    debug_log("HandleRewardedAdClosed event received");
}

template <class Self>
void GoogleAdsTwin<Self>::HandelRewadDidRecordImpression(const GoogleAdEventData&) {
    debug_log("Rewarded ad impression recorded");
}

// App-open.

template <class Self>
void GoogleAdsTwin<Self>::load_app_open(const std::string& unit_id, ScreenOrientation orientation) {
    debug_log("Adopne is working");
    // The result comes through a callback because there is no handle for listen to attach to until
    // the load has finished.
    sdk().load_app_open(unit_id, orientation, [manager = Ref<Self>(&self())](AdObject loaded, const AdError* error) {
        if (Self* m = manager.get()) m->app_open_loaded(loaded, error);
    });
}

template <class Self>
void GoogleAdsTwin<Self>::app_open_loaded(AdObject loaded, const AdError* error) {
    // A null error means success. After a failure the field keeps what it held; after a success
    // the ad waits for ShowAdIfAvailable.
    if (error) {
        debug_log("Failed to load the ad. (reason: " + error->message + ")");
        return;
    }
    self().ad = loaded;
}

template <class Self>
bool GoogleAdsTwin<Self>::IsAdAvailable() const {
    return bool(self().ad);
}

template <class Self>
void GoogleAdsTwin<Self>::ShowAdIfAvailable() {
    if (!IsAdAvailable() || self().isShowingAd) return;
    const AdObject ad = self().ad;
    // isShowingAd goes up only on Presented, so a second call before then gets this far. For an ad
    // with id 7, the first call attaches the handlers and stores 7; the second finds 7 and skips
    // them.
    if (app_open_handled_ != ad) {
        listen(ad, {{GoogleAdEvent::Dismissed, &Self::HandleAdDidDismissFullScreenContent},
                    {GoogleAdEvent::FailedToPresent, &Self::HandleAdFailedToPresentFullScreenContent},
                    {GoogleAdEvent::Presented, &Self::HandleAdDidPresentFullScreenContent},
                    {GoogleAdEvent::ImpressionRecorded, &Self::HandleAdDidRecordImpression},
                    {GoogleAdEvent::Paid, &Self::HandlePaidEvent}});
        app_open_handled_ = ad;
    }
    sdk().show(ad);
}

template <class Self>
void GoogleAdsTwin<Self>::HandleAdDidDismissFullScreenContent(const GoogleAdEventData&) {
    debug_log("Closed app open ad");
    // A dismissed ad cannot be shown again, so its handle is dropped before the next load is asked
    // for.
    self().ad = {};
    self().isShowingAd = false;
    self().LoadAppOpenAd();
}

template <class Self>
void GoogleAdsTwin<Self>::HandleAdFailedToPresentFullScreenContent(const GoogleAdEventData& e) {
    debug_log("Failed to present the ad (reason: " + e.error.message + ")");
    self().ad = {};
    self().LoadAppOpenAd();
}

template <class Self>
void GoogleAdsTwin<Self>::HandleAdDidPresentFullScreenContent(const GoogleAdEventData&) {
    debug_log("Displayed app open ad");
    self().isShowingAd = true;
}

template <class Self>
void GoogleAdsTwin<Self>::HandleAdDidRecordImpression(const GoogleAdEventData&) {
    debug_log("Recorded ad impression");
}

template <class Self>
void GoogleAdsTwin<Self>::HandlePaidEvent(const GoogleAdEventData& e) {
    debug_log("Received paid event. (currency: " + e.currency + ", value: " + std::to_string(e.value));
}

// The member bodies are in this .cpp, so only managers instantiated here will link. Another one
// needs its own line, with its full definition included above, because the bodies use its fields
// and handlers.
template class GoogleAdsTwin<GoogleAdsManager>;
template class GoogleAdsTwin<GoogleAdsManager1>;

}  // namespace wrapline
