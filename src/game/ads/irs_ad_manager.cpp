/*
 * Runs the interstitial, rewarded video and banner of the mediation SDK, with GoogleAdsManager as
 * the source to turn to when a load fails. InvokeSdk starts the SDK, and InterInit, RewardInit and
 * BannerInit each attach their handlers the first time and then request an ad. From there control
 * comes back through SDK events, whose handlers show, reload, hand over or just log. Which of
 * these happens often depends on string switches read from the AdManager hub at the moment of use.
 * RewardType carries the reward kind from ShowVideoAds to the event that grants it.
 */
#include "game/ads/irs_ad_manager.h"

#include "game/ads/ad_manager.h"
#include "game/ads/manager_links.h"
#include "engine/runtime.h"

namespace wrapline {

namespace {

constexpr const char* kSmart = "SMART";

// What every failure line ends with.
std::string code_and_description(const AdError& error) {
    return std::to_string(error.code) + ", description : " + error.message;
}

}  // namespace

// Each thread has its own copy, filled only where awake ran. The closed handlers reach the manager
// through Instance, so on another thread they would find it empty.
thread_local Ref<IrsAdManager> IrsAdManager::Instance;

void IrsAdManager::reflect(TypeBuilder<IrsAdManager>& t) {
    // The Google sets' closed handler names "Instance" and "InterInit" as text for call_manager,
    // and RetryInterstitial names "InterInit" for invoke, so a rename here must reach those
    // strings too.
    t.static_field("Instance", &Instance)
        .field("AppKey", &IrsAdManager::AppKey)
        .field("RewardType", &IrsAdManager::RewardType)
        .field("Check", &IrsAdManager::Check)
        .property<int>(
            "bannerAd", [](const IrsAdManager& m) { return int(m.bannerAd.id); },
            [](IrsAdManager& m, int id) { m.bannerAd = AdObject{uint32_t(id)}; }, Access::Private)
        .field("BannerId", &IrsAdManager::BannerId)
        .field("IrsRewad", &IrsAdManager::IrsRewad)
        .field("RewadDemobool", &IrsAdManager::RewadDemobool)
        .field("initInter", &IrsAdManager::initInter)
        .field("rewardedVideoAvailability", &IrsAdManager::rewardedVideoAvailability)
        .op("InvokeSdk", &IrsAdManager::InvokeSdk)
        .op("LoadAds", &IrsAdManager::LoadAds)
        .op("InterInit", &IrsAdManager::InterInit)
        .op("RetryInterstitial", &IrsAdManager::RetryInterstitial)
        .op("RewardInit", &IrsAdManager::RewardInit)
        .op("BannerInit", &IrsAdManager::BannerInit)
        .op("ShowInst", &IrsAdManager::ShowInst)
        .op("ShowVideoAds", &IrsAdManager::ShowVideoAds)
        .op("Show", &IrsAdManager::Show)
        .op("HideBanner", &IrsAdManager::HideBanner)
        .op("DestroyBanner", &IrsAdManager::DestroyBanner);
}

void IrsAdManager::awake() {
    if (!Instance) Instance = Ref<IrsAdManager>(this);
    runtime().world().keep_alive(object());
}

// The mediation SDK itself waits for InvokeSdk; only the Google SDK starts here.
void IrsAdManager::start() {
    MediationSdk& sdk = runtime().mediation();
    debug_log("zovil-script: validating the integration");
    sdk.validate_integration();
    debug_log("zovil-script: zovil version" + sdk.version());
    debug_log("zovil-script: starting the Google ad SDK");
    runtime().google_ads().initialize(&IrsAdManager::google_sdk_started);
}

void IrsAdManager::on_application_quit() { runtime().mediation().destroy_banner(); }

void IrsAdManager::InvokeSdk(std::string appKey) {
    AppKey = appKey;
    runtime().mediation().init(AppKey);
    // A second call starts the SDK again with the new key but must not attach the handler again,
    // since nothing here detaches one.
    if (!init_attached_) {
        init_attached_ = true;
        attach(MediationEvent::InitializationCompleted, &IrsAdManager::on_init_completed);
    }
}

// Only the rewarded video is loaded in every case. With PreLoad "true" and AdsPerameter "1", the
// interstitial loads too but no banner; with "3" or "4" the banner starts as well. Without a hub,
// just the rewarded video is left.
void IrsAdManager::LoadAds() {
    if (hub_switch(&AdManager::PreLoad) == "true") InterInit();
    RewardInit();
    const std::string ads = hub_switch(&AdManager::AdsPerameter);
    if (ads == "3" || ads == "4") {
        debug_log("zovil-script: starting the banner");
        BannerInit();
    }
}

void IrsAdManager::InterInit() {
    // Attached before the first load, so its outcome is heard. The retry, closed and show-failed
    // paths run InterInit again, and the flag keeps each of them from adding the seven handlers
    // once more.
    if (!inter_attached_) {
        inter_attached_ = true;
        attach(MediationEvent::InterstitialReady, &IrsAdManager::InterstitialAdReadyEvent);
        attach(MediationEvent::InterstitialLoadFailed, &IrsAdManager::InterstitialAdLoadFailedEvent);
        attach(MediationEvent::InterstitialShowSucceeded, &IrsAdManager::InterstitialAdShowSucceededEvent);
        attach(MediationEvent::InterstitialShowFailed, &IrsAdManager::InterstitialAdShowFailedEvent);
        attach(MediationEvent::InterstitialClicked, &IrsAdManager::InterstitialAdClickedEvent);
        attach(MediationEvent::InterstitialOpened, &IrsAdManager::InterstitialAdOpenedEvent);
        attach(MediationEvent::InterstitialClosed, &IrsAdManager::InterstitialAdClosedEvent);
    }
    runtime().mediation().load_interstitial();
}

void IrsAdManager::RetryInterstitial() {
    // Sources hand over to each other, so without a wait failures could go round and round. With 2
    // s left, InterInit is set for 2 s from now and another call meanwhile changes nothing; at 0
    // or less it runs here.
    const double wait = interstitial_retry_.wait_from(runtime().time().time);
    if (wait <= 0) {
        InterInit();
        return;
    }
    if (is_invoking("InterInit")) return;
    debug_log("zovil-script: interstitial " + interstitial_retry_.retry_text());
    invoke("InterInit", wait);
}

void IrsAdManager::RewardInit() {
    debug_log("zovil-script: loading a rewarded video");
    // RewardInit is also the reload after a video closes or fails to show, hence the flag.
    if (!reward_attached_) {
        reward_attached_ = true;
        attach(MediationEvent::RewardedVideoOpened, &IrsAdManager::RewardedVideoAdOpenedEvent);
        attach(MediationEvent::RewardedVideoReady, &IrsAdManager::RewardedVideoIsReady);
        attach(MediationEvent::RewardedVideoClicked, &IrsAdManager::RewardedVideoAdClickedEvent);
        attach(MediationEvent::RewardedVideoClosed, &IrsAdManager::RewardedVideoAdClosedEvent);
        attach(MediationEvent::RewardedVideoAvailabilityChanged, &IrsAdManager::RewardedVideoAvailabilityChangedEvent);
        attach(MediationEvent::RewardedVideoStarted, &IrsAdManager::RewardedVideoAdStartedEvent);
        attach(MediationEvent::RewardedVideoEnded, &IrsAdManager::RewardedVideoAdEndedEvent);
        attach(MediationEvent::RewardedVideoRewarded, &IrsAdManager::RewardedVideoAdRewardedEvent);
        attach(MediationEvent::RewardedVideoShowFailed, &IrsAdManager::RewardedVideoAdShowFailedEvent);
        attach(MediationEvent::RewardedVideoLoadFailed, &IrsAdManager::RewardedVideoAdLoadFailedEvent);
    }
    runtime().mediation().load_rewarded_video();
}

void IrsAdManager::BannerInit() {
    if (!banner_attached_) {
        banner_attached_ = true;
        attach(MediationEvent::BannerLoaded, &IrsAdManager::BannerAdLoadedEvent);
        attach(MediationEvent::BannerLoadFailed, &IrsAdManager::BannerAdLoadFailedEvent);
        attach(MediationEvent::BannerClicked, &IrsAdManager::BannerAdClickedEvent);
        attach(MediationEvent::BannerScreenPresented, &IrsAdManager::BannerAdScreenPresentedEvent);
        attach(MediationEvent::BannerScreenDismissed, &IrsAdManager::BannerAdScreenDismissedEvent);
        attach(MediationEvent::BannerLeftApplication, &IrsAdManager::BannerAdLeftApplicationEvent);
    }
    MediationSdk& sdk = runtime().mediation();
    sdk.load_banner(kSmart, MediationBannerPosition::Bottom);
    sdk.display_banner();
}

void IrsAdManager::ShowInst() {
    MediationSdk& sdk = runtime().mediation();
    if (sdk.is_interstitial_ready())
        sdk.show_interstitial();
    else
        debug_log("zovil-script: no interstitial is ready");
}

void IrsAdManager::ShowVideoAds(std::string rt) {
    MediationSdk& sdk = runtime().mediation();
    // Asks the SDK, not rewardedVideoAvailability. Without a video the method returns before
    // RewardType is written, whereas the Google sets note the kind for an ad that is still
    // loading.
    if (!sdk.is_rewarded_video_available()) {
        debug_log("zovil-script: no rewarded video is available");
        return;
    }
    sdk.show_rewarded_video();
    RewardType = rt;
}

void IrsAdManager::Show() {
    debug_log("zovil-script: loadBannerButtonClicked");
    runtime().mediation().load_banner(kSmart, MediationBannerPosition::Bottom);
}

void IrsAdManager::HideBanner() {
    debug_log("zovil-script: HIdeBannerButtonClicked");
    runtime().mediation().hide_banner();
}

void IrsAdManager::DestroyBanner() {
    debug_log("zovil-script: DestroyBannerButtonClicked");
    MediationSdk& sdk = runtime().mediation();
    // The banner is replaced, not just removed: a new one is requested straight after.
    sdk.destroy_banner();
    sdk.load_banner(kSmart, MediationBannerPosition::Bottom);
}

// Interstitial handlers.

void IrsAdManager::InterstitialAdReadyEvent(const MediationEventData&) {
    // A good load resets the spacing. With PostLoad "true" the ad is shown within this call,
    // otherwise it waits for ShowInst; initInter goes up in both cases.
    interstitial_retry_.succeeded();
    hide_overlay();
    if (hub_switch(&AdManager::PostLoad) == "true") runtime().mediation().show_interstitial();
    initInter = true;
    debug_log("zovil-script: I got InterstitialAdReadyEvent");
}

void IrsAdManager::InterstitialAdLoadFailedEvent(const MediationEventData& e) {
    // Comes before the offline return, so the overlay goes away in that case too.
    hide_overlay();
    debug_log("zovil-script: I got InterstitialAdLoadFailedEvent, code: " + code_and_description(e.error));
    // Offline, the next source would fail the same way.
    if (!runtime().online()) {
        debug_log("Error. Check internet connection!");
        // The return leaves initInter and the spacing as they were, so an offline failure brings
        // no retry wait.
        return;
    }
    initInter = false;
    // Recorded before the hand-over, so that if the turn comes back, RetryInterstitial already has
    // this failure to measure its wait from.
    interstitial_retry_.failed(runtime().time().time);
    manager_links::call("GoogleAdsManager", "RetryInterstitial");
}

void IrsAdManager::InterstitialAdShowSucceededEvent(const MediationEventData&) {
    // AdsCounter runs on a confirmed show, not when ShowInst asks for one.
    if (AdManager* h = hub()) h->AdsCounter();
    debug_log("zovil-script: I got InterstitialAdShowSucceededEvent");
}

void IrsAdManager::InterstitialAdShowFailedEvent(const MediationEventData& e) {
    initInter = false;
    // Loads again from this same source at once. A failed show is not a failed load, so no wait
    // and no hand-over to Google follow.
    InterInit();
    debug_log("zovil-script: I got InterstitialAdShowFailedEvent, code :  " + code_and_description(e.error));
}

void IrsAdManager::InterstitialAdClickedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got InterstitialAdClickedEvent");
}

void IrsAdManager::InterstitialAdOpenedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got InterstitialAdOpenedEvent");
}

void IrsAdManager::InterstitialAdClosedEvent(const MediationEventData&) {
    // Preloading: the next interstitial starts loading as this one closes.
    if (hub_switch(&AdManager::PreLoad) == "true") {
        const std::string ads = hub_switch(&AdManager::AdsPerameter);
        // The same split as in the Google sets' closed handler: "1" and "2" send the next request
        // to GoogleAdsManager, while "3", for example, keeps it here.
        if (ads == "1" || ads == "2")
            manager_links::call("GoogleAdsManager", "RequestInterstitial");
        else if (IrsAdManager* m = Instance.get())
            m->InterInit();
    }
    debug_log("zovil-script: I got InterstitialAdClosedEvent");
}

// Rewarded video handlers.

void IrsAdManager::RewardedVideoAdOpenedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got RewardedVideoAdOpenedEvent");
}

// A ready video is not shown yet, unlike a loaded Google rewarded ad; ShowVideoAds has to ask for
// it.
void IrsAdManager::RewardedVideoIsReady(const MediationEventData&) {
    debug_log("zovil-script: I got RewardedVideoIsReady");
}

void IrsAdManager::RewardedVideoAdClickedEvent(const MediationEventData& e) {
    debug_log("zovil-script: I got RewardedVideoAdClickedEvent, name = " + e.placement.reward_name);
}

void IrsAdManager::RewardedVideoAdClosedEvent(const MediationEventData&) {
    if (IrsAdManager* m = Instance.get()) m->RewardInit();
    debug_log("zovil-script: I got RewardedVideoAdClosedEvent");
}

void IrsAdManager::RewardedVideoAvailabilityChangedEvent(const MediationEventData& e) {
    debug_log(std::string("zovil-script: I got RewardedVideoAvailabilityChangedEvent, value = ") +
              (e.available ? "True" : "False"));
    rewardedVideoAvailability = e.available;
}

void IrsAdManager::RewardedVideoAdStartedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got RewardedVideoAdStartedEvent");
}

void IrsAdManager::RewardedVideoAdEndedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got RewardedVideoAdEndedEvent");
}

void IrsAdManager::RewardedVideoAdRewardedEvent(const MediationEventData& e) {
    // The grant runs inside the SDK's callback, where the Google sets wait for their next update.
    RewardNow();
    RewardType.clear();
    debug_log("zovil-script: I got RewardedVideoAdRewardedEvent, amount = " + std::to_string(e.placement.reward_amount) +
              " name = " + e.placement.reward_name);
}

void IrsAdManager::RewardedVideoAdShowFailedEvent(const MediationEventData& e) {
    RewardInit();
    IrsRewad = false;
    debug_log("zovil-script: I got RewardedVideoAdShowFailedEvent, code :  " + code_and_description(e.error));
}

void IrsAdManager::RewardedVideoAdLoadFailedEvent(const MediationEventData& e) {
    manager_links::call("GoogleAdsManager", "RequestRewardBasedVideo");
    IrsRewad = false;
    debug_log("zovil-script: I got RewardedVideoAdLoadFailedEvent, code: " + code_and_description(e.error));
}

// Only "SkipLevel" earns anything; the SDK's amount and name are only logged.
void IrsAdManager::RewardNow() {
    // The kind is cleared whatever it was, so a reward event that comes twice skips only one
    // level.
    if (RewardType == "SkipLevel") manager_links::skip_level();
    RewardType.clear();
}

// Banner handlers.

void IrsAdManager::BannerAdLoadedEvent(const MediationEventData&) {
    debug_log("Banner Ad Loaded");
    Show();
}

void IrsAdManager::BannerAdLoadFailedEvent(const MediationEventData& e) {
    // LoadAds starts this banner for "3" and "4", but the fallback covers "3" and "6". With "3" a
    // failed load moves on to the Google bottom banner; with "4" it ends in the log line.
    const std::string ads = hub_switch(&AdManager::AdsPerameter);
    if (ads == "3" || ads == "6") manager_links::call("GoogleAdsManager", "RequestBottomBanner");
    debug_log("zovil-script: I got BannerAdLoadFailedEvent, code: " + code_and_description(e.error));
}

// This handler and the three after it only log; they change no state.
void IrsAdManager::BannerAdClickedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got BannerAdClickedEvent");
}

void IrsAdManager::BannerAdScreenPresentedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got BannerAdScreenPresentedEvent");
}

void IrsAdManager::BannerAdScreenDismissedEvent(const MediationEventData&) {
    debug_log("zovil-script: I got BannerAdScreenDismissedEvent");
}

void IrsAdManager::BannerAdLeftApplicationEvent(const MediationEventData&) {
    debug_log("zovil-script: I got BannerAdLeftApplicationEvent");
}

// The handler holds a reference, not the manager: it does nothing once the
// manager is gone, though the SDK keeps it.
void IrsAdManager::attach(MediationEvent event, Handler handler) {
    const Ref<IrsAdManager> self(this);
    runtime().mediation().on(event, [self, handler](const MediationEventData& e) {
        if (IrsAdManager* m = self.get()) (m->*handler)(e);
    });
}

AdManager* IrsAdManager::hub() const { return AdManager::instance.get(); }

// Without a hub every switch reads as unset.
std::string IrsAdManager::hub_switch(std::string AdManager::*field) const {
    // The hub is looked up on each read, since it may be gone between two events. The member
    // pointer names the switch, as in hub_switch(&AdManager::PreLoad).
    AdManager* h = hub();
    return h ? h->*field : std::string();
}

void IrsAdManager::hide_overlay() const {
    // Without a hub the call does nothing, so callers need no check.
    if (AdManager* h = hub()) h->show_loading_overlay(false);
}

}  // namespace wrapline
