/*
 * Decides when an interstitial or rewarded ad is wanted and which manager gets the request. In
 * preload mode ConfirmInter() and SavConferads() show an ad whose ready flag is already set;
 * otherwise they raise the loading overlay and ask for one to be fetched. AdsPerameter chooses
 * between the Google managers, reached by name through manager_links, and the mediation manager.
 * The countdown in update() paces ConfirmInter() alone.
 */
#include "game/ads/ad_manager.h"

#include "game/ads/irs_ad_manager.h"
#include "game/ads/manager_links.h"
#include "engine/build_settings.h"
#include "engine/runtime.h"

namespace wrapline {

// Each thread has its own copy, so the hub is found only on the thread that ran awake().
thread_local Ref<AdManager> AdManager::instance;

// Other code finds these members by their text names: the Google managers read "AdsPerameter" and
// "PreLoad" and hide "OnLoadeAdsObject" that way. Changing a string here breaks such lookups
// without a compile error.
void AdManager::reflect(TypeBuilder<AdManager>& t) {
    t.static_field("instance", &instance)
        .field("appKey", &AdManager::appKey)
        .field("intervalTime", &AdManager::intervalTime)
        .field("timer", &AdManager::timer)
        .field("canshowInter", &AdManager::canshowInter, Access::Private)
        .field("irsAdManager", &AdManager::irsAdManager, Access::Private)
        .field("InvokeSdkAction", &AdManager::InvokeSdkAction, Access::Private)
        .field("AdsPerameter", &AdManager::AdsPerameter)
        .field("BigNAtive", &AdManager::BigNAtive)
        .field("OnLoadeAdsObject", &AdManager::OnLoadeAdsObject)
        .field("PreLoad", &AdManager::PreLoad)
        .field("PostLoad", &AdManager::PostLoad)
        .field("ZovilId", &AdManager::ZovilId)
        .field("PrivacyPolicy", &AdManager::PrivacyPolicy)
        .field("Pagenumber", &AdManager::Pagenumber)
        .field("Pagenumber2", &AdManager::Pagenumber2)
        .field("BgBignative", &AdManager::BgBignative)
        .field("SpinAndWin", &AdManager::SpinAndWin)
        .field("UltimateOffer", &AdManager::UltimateOffer)
        .field("RewardsPanel", &AdManager::RewardsPanel)
        .field("SkinPanel", &AdManager::SkinPanel)
        .field("NtiveKey1", &AdManager::NtiveKey1)
        .field("NtiveKey2", &AdManager::NtiveKey2)
        .field("NtiveKey3", &AdManager::NtiveKey3)
        .field("NtiveKey4", &AdManager::NtiveKey4)
        .field("NtiveKey5", &AdManager::NtiveKey5)
        .field("NtiveKey6", &AdManager::NtiveKey6)
        .field("FakePageAds", &AdManager::FakePageAds)
        .field("GoldNative", &AdManager::GoldNative)
        .field("gold_rewards", &AdManager::gold_rewards)
        .field("on_load_ads", &AdManager::on_load_ads)
        .field("game_first_time_open_ads", &AdManager::game_first_time_open_ads)
        .field("CrossProssionCallBack", &AdManager::CrossProssionCallBack)
        .op("ConfirmInter", &AdManager::ConfirmInter)
        .op("Reward", &AdManager::Reward)
        .op("SavConferads", &AdManager::SavConferads)
        .op("ResetTimer", &AdManager::ResetTimer)
        .op("AdsCounter", &AdManager::AdsCounter)
        .op("InvokeIrs", &AdManager::InvokeIrs)
        // The loading screen fires the start action by this name.
        .op("InvokeSdkAction", &AdManager::fire_start_action);
}

void AdManager::awake() {
    // A destroyed hub reads as absent, so a hub going away with its scene is no hub.
    if (!instance) {
        instance = Ref<AdManager>(this);
        runtime().world().keep_alive(object());
    } else {
        runtime().world().destroy(object());
    }
    // On a second copy these go with its object at the end of the frame.
    const Ref<AdManager> self(this);
    // The handler looks the hub up when it fires and does nothing if it is gone by then.
    InvokeSdkAction.add("InvokeIrs", [self] {
        if (AdManager* hub = self.get()) hub->InvokeIrs();
    });
    // Reward(), InvokeIrs() and show() use this reference, while ready() and request_on_demand()
    // go through IrsAdManager::Instance.
    irsAdManager = Ref<IrsAdManager>(&object().add_component<IrsAdManager>());
}

void AdManager::start() {
    Store& store = runtime().store();
    // Only a count that reads 0 becomes 1, so a count already stored is left as it is.
    if (store.get_int("UserCount") == 0) store.set_int("UserCount", 1);
    runtime().push().initialize(std::string(build_settings::push_app_id));
    runtime().set_target_frame_rate(60);
}

// The pacing: the gate opens on the first frame that begins with the
// countdown at or below zero.
void AdManager::update() {
    if (timer > 0) {
        // The frame that uses up the countdown still keeps the gate shut. With timer at 0.010 and
        // a delta of 0.016 it falls to -0.006 and canshowInter stays false; the next frame sets it
        // to true.
        timer -= runtime().time().delta;
        canshowInter = false;
    } else {
        canshowInter = true;
    }
}

void AdManager::ConfirmInter() {
    if (preload_mode()) {
        const Order order = preload_order();
        // Leaving here does not restart the countdown, so a call made too early costs no extra
        // waiting.
        if (order == Order::None || !canshowInter) return;
        show_first_ready(order);
        // The countdown restarts even when no source was ready, so a try that showed nothing also
        // uses up the interval.
        ResetTimer();
        return;
    }
    // With "1" every call fetches; every other value waits for the gate.
    if (AdsPerameter != "1" && !canshowInter) return;
    request_on_demand();
    ResetTimer();
}

// Takes the same two routes as ConfirmInter() but neither reads the gate nor restarts the
// countdown, so it can be called at any moment without shifting the pacing.
void AdManager::SavConferads() {
    if (preload_mode())
        show_first_ready(preload_order());
    else
        request_on_demand();
}

void AdManager::Reward(std::string rt) {
    // Values other than "1" and "2", an empty one included, go to the mediation manager, and then
    // no overlay is raised here.
    if (AdsPerameter == "1" || AdsPerameter == "2") {
        show_loading_overlay(true);
        // Both managers get the reward type before the request, because the first hands over to
        // the second once its attempts are spent, and the second must then know what to grant.
        manager_links::set_text("GoogleAdsManager", "RewardType", rt);
        manager_links::set_text("GoogleAdsManager1", "RewardType", rt);
        manager_links::call("GoogleAdsManager", "RequestRewardBasedVideo");
        return;
    }
    if (IrsAdManager* irs = irsAdManager.get())
        irs->ShowVideoAds(rt);
    else
        debug_log("IrsAdManager is absent: ShowVideoAds skipped");
}

void AdManager::ResetTimer() {
    // Shuts the gate at once instead of leaving it open until the next update(). With an
    // intervalTime of zero or less, that update() opens it again.
    canshowInter = false;
    timer = intervalTime;
}

void AdManager::AdsCounter() {}

void AdManager::InvokeIrs() {
    debug_log("Hello");
    if (IrsAdManager* irs = irsAdManager.get())
        irs->InvokeSdk(appKey);
    else
        debug_log("IrsAdManager is absent: InvokeSdk skipped");
}

// A missing overlay is worth a log line only when it should appear; hiding one that is not there
// passes silently.
void AdManager::show_loading_overlay(bool shown) const {
    if (GameObject* overlay = OnLoadeAdsObject.get())
        overlay->set_active(shown);
    else if (shown)
        debug_log("AdManager: no OnLoadeAdsObject to show");
}

// "5" and "6" have an order of their own only in preload mode; request_on_demand() sends both to
// the mediation manager. An unlisted value gives None, so nothing is shown.
AdManager::Order AdManager::preload_order() const {
    if (AdsPerameter == "1" || AdsPerameter == "2" || AdsPerameter == "5") return Order::GoogleFirst;
    if (AdsPerameter == "3" || AdsPerameter == "4" || AdsPerameter == "6") return Order::MediationFirst;
    return Order::None;
}

void AdManager::show_first_ready(Order order) {
    static constexpr Source kGoogleFirst[] = {Source::Google1, Source::Google2, Source::Mediation};
    static constexpr Source kMediationFirst[] = {Source::Mediation, Source::Google1, Source::Google2};
    // With MediationFirst, initInter false and both Google flags set, Google1 is shown and Google2
    // is not asked. With no flag set the loop ends and nothing happens.
    if (order == Order::None) return;
    // The flags choose, not the SDKs: a set flag whose ad is gone still ends the order.
    for (Source s : order == Order::GoogleFirst ? kGoogleFirst : kMediationFirst)
        if (ready(s)) {
            show(s);
            return;
        }
}

bool AdManager::ready(Source source) const {
    switch (source) {
        case Source::Google1: return manager_links::flag("GoogleAdsManager", "GoogleInter1");
        case Source::Google2: return manager_links::flag("GoogleAdsManager1", "GoogleInter2");
        case Source::Mediation: {
            // An absent mediation manager counts as not ready, so the order moves on to the next
            // source.
            IrsAdManager* irs = IrsAdManager::Instance.get();
            return irs && irs->initInter;
        }
    }
    return false;
}

void AdManager::show(Source source) {
    switch (source) {
        case Source::Google1: manager_links::call("GoogleAdsManager", "ShowInterstitial"); return;
        case Source::Google2: manager_links::call("GoogleAdsManager1", "ShowInterstitial"); return;
        case Source::Mediation:
            if (IrsAdManager* irs = irsAdManager.get())
                irs->ShowInst();
            else
                debug_log("IrsAdManager is absent: ShowInst skipped");
            return;
    }
}

// Shows the overlay and asks a source to load an interstitial now; the
// source's handlers hide the overlay and show the ad when it comes.
void AdManager::request_on_demand() {
    // Raised before the request, so a handler that runs during the call can still hide it.
    show_loading_overlay(true);
    if (AdsPerameter == "1" || AdsPerameter == "2") {
        // Only the first Google manager is asked; its failure handler passes the request on to the
        // second.
        manager_links::call("GoogleAdsManager", "RequestInterstitial");
        return;
    }
    if (IrsAdManager* irs = IrsAdManager::Instance.get())
        irs->InterInit();
    else
        debug_log("IrsAdManager is absent: InterInit skipped");
}

}  // namespace wrapline
