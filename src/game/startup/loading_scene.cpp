/*
 * Runs the loading screen as per-frame checks fed by one asynchronous answer. Start builds the
 * plugin bridge and asks for the configuration; the answer or a failure leaves its result in
 * fields and flags, which a later update reads. Update first grows the fill to its threshold and
 * only then looks at the gate, so an early answer or failure does not cut that stretch short. From
 * there it starts the ad networks and waits for readiness, stays on a closed gate, or hands over
 * without ads. Both ways out load the start menu through the same delayed routine.
 */
#include "game/startup/loading_scene.h"

#include "engine/core/field_access.h"
#include "engine/singleton_call.h"

namespace wrapline {

namespace {

// A manager's flag or text read without a line when the manager is absent:
// the screen reads them every frame.
std::optional<FieldValue> quiet_singleton_field(const char* class_name, const char* field) {
    FoundSingleton found = find_singleton(SingletonName(class_name));
    if (found.status != SingletonLookup::Found) return std::nullopt;
    return get_field(*found.component, field);
}

bool manager_flag(const char* class_name, const char* field) {
    std::optional<FieldValue> v = quiet_singleton_field(class_name, field);
    // An absent manager, an absent field and a field that is not a bool all read as false, so the
    // caller just goes on waiting.
    const bool* flag = v ? std::get_if<bool>(&*v) : nullptr;
    return flag && *flag;
}

bool manager_text_is(const char* class_name, const char* field, const char* text) {
    std::optional<FieldValue> v = quiet_singleton_field(class_name, field);
    const std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s && *s == text;
}

void call_manager(const char* class_name, const char* operation) {
    call_instance_or_log(class_name, operation, std::string(class_name) + " is absent: " + operation + " skipped");
}

}  // namespace

void LoadingScene::reflect(TypeBuilder<LoadingScene>& t) {
    t.field("timeRemaining", &LoadingScene::timeRemaining)
        .field("cooldown", &LoadingScene::cooldown)
        .field("statusText", &LoadingScene::statusText)
        .field("Try", &LoadingScene::Try, Access::Private)
        .field("Dar", &LoadingScene::Dar, Access::Private);
    // The record's fields, by their slot names.
    t.field("IronAds", &LoadingScene::IronAds, Access::Private)
        .field("ZovilId", &LoadingScene::ZovilId, Access::Private)
        .field("ZovilBannerId", &LoadingScene::ZovilBannerId, Access::Private)
        .field("PreLoad", &LoadingScene::PreLoad, Access::Private)
        .field("PostLoad", &LoadingScene::PostLoad, Access::Private)
        .field("GoogleBanner1", &LoadingScene::GoogleBanner1, Access::Private)
        .field("GoogleInter1", &LoadingScene::GoogleInter1, Access::Private)
        .field("GoogleRewad1", &LoadingScene::GoogleRewad1, Access::Private)
        .field("GoogleAppOpen", &LoadingScene::GoogleAppOpen, Access::Private)
        .field("GoogleRecatengle", &LoadingScene::GoogleRecatengle, Access::Private)
        .field("GoogleBanner2", &LoadingScene::GoogleBanner2, Access::Private)
        .field("GoogleInter2", &LoadingScene::GoogleInter2, Access::Private)
        .field("GoogleRewad2", &LoadingScene::GoogleRewad2, Access::Private)
        .field("GoogleAppOpen2", &LoadingScene::GoogleAppOpen2, Access::Private)
        .field("GoogleRecatengle2", &LoadingScene::GoogleRecatengle2, Access::Private)
        .field("OnVpn", &LoadingScene::OnVpn, Access::Private)
        .field("ServerCallFalse", &LoadingScene::ServerCallFalse, Access::Private)
        .field("ServerCallTrue", &LoadingScene::ServerCallTrue, Access::Private)
        .field("AppOpenStetush", &LoadingScene::AppOpenStetush, Access::Private)
        .field("AdsPerameter", &LoadingScene::AdsPerameter, Access::Private)
        .field("InterTimer", &LoadingScene::InterTimer, Access::Private)
        .field("PrivacyPolicy", &LoadingScene::PrivacyPolicy, Access::Private)
        .field("RewardsPanel", &LoadingScene::RewardsPanel, Access::Private)
        .field("SkinPanel", &LoadingScene::SkinPanel, Access::Private)
        .field("SpinAndWin", &LoadingScene::SpinAndWin, Access::Private)
        .field("UltimateOffer", &LoadingScene::UltimateOffer, Access::Private);
    t.op("LoadAds", &LoadingScene::LoadAds)
        .op("DoSomething", &LoadingScene::DoSomething)
        .op("OnConfigReceived", &LoadingScene::OnConfigReceived)
        .op("Setid", &LoadingScene::Setid);
}

void LoadingScene::start() {
    const Ref<LoadingScene> self(this);
    // Both callbacks go through a reference and check it, because an answer can arrive when the
    // screen no longer exists; it is then ignored.
    vpnPlugin = std::make_unique<VpnPlugin>([self](const std::string& why) {
        if (LoadingScene* screen = self.get()) screen->start_without_ads("the plugin bridge failed: " + why);
    });
    debug_log("LoadingScene: asking the plugin for the remote configuration");
    vpnPlugin->GetData(runtime().package_id(), [self](std::vector<std::string> list) {
        if (LoadingScene* screen = self.get()) screen->OnConfigReceived(std::move(list));
    });
}

void LoadingScene::update() {
    const float delta = context().time().delta;
    // Counts from the screen's first update, through the fill stretch too, and both time limits
    // are measured against it. A configuration that opens the gate at 25 s is already past the 19
    // s ready limit, so the hand-over does not wait for an interstitial.
    Dar += delta;
    // A fill summed from frame steps must not miss the threshold by rounding.
    if (fill() < kFillThreshold - 1e-4f) {
        // A scene-set time of zero or less fills the image at once.
        set_fill(timeRemaining > 0 ? fill() + delta / timeRemaining : 1);
        // The gate is not looked at in the frame that reaches the threshold, only in the next one.
        // With the default time of 6 s the fill needs about 0.7 * 6 = 4.2 s to get there.
        return;
    }
    if (!without_ads_) {
        const bool open = gate_open();
        if (open && Try) {
            // Cleared before the call so that the networks are started once, although the gate
            // stays open in the following frames.
            Try = false;
            LoadAds();
        }
        if (open) {
            if (!ready()) return;
            set_fill(1);
            DoSomething();
            return;
        }
        // Tested before the answer limit: a configuration that arrived and closes the gate must
        // not turn into a start without ads once 30 s have passed.
        if (answered_) {
            say_gate_closed();
            return;
        }
        if (Dar < kAnswerLimit) return;
        start_without_ads("no remote configuration within 30 s");
    }
    // Reached when the start without ads was decided earlier, for example by a failed bridge, or
    // just above in this same frame.
    hand_over_without_ads();
}

void LoadingScene::hand_over_without_ads() {
    // Update comes here every frame until the scene changes; the flag keeps it from starting a
    // second delayed routine.
    if (handing_over_) return;
    handing_over_ = true;
    set_fill(1);
    DoSomething();
}

bool LoadingScene::gate_open() const {
    // Until the configuration arrives the texts are empty, which matches neither side, so the gate
    // is closed. The comparison is exact: "True" does not count as "true". ServerCallTrue alone is
    // enough; otherwise both other switches must be "false".
    return (OnVpn == "false" && ServerCallFalse == "false") || ServerCallTrue == "true";
}

bool LoadingScene::ready() const {
    // Any one condition ends the wait. The AdsPerameter compared here is the hub's copy, which
    // Setid writes, while PostLoad is the screen's own field.
    return manager_flag("GoogleAdsManager", "GoogleInter1") || manager_text_is("AdManager", "AdsPerameter", "6") ||
           Dar >= kReadyLimit || PostLoad == "true";
}

float LoadingScene::fill() const {
    const Image* image = cooldown.get();
    return image ? image->fill() : own_fill_;
}

void LoadingScene::set_fill(float amount) {
    // Kept even when there is an image, and capped at 1. Without an image, fill() reads this value
    // back, so the screen still passes the threshold.
    own_fill_ = std::min(amount, 1.0f);
    if (Image* image = cooldown.get()) image->set_fill(own_fill_);
}

void LoadingScene::LoadAds() {
    // "1" and "2" choose the Google manager; any other text, the empty one included, goes to the
    // mediation network. The app-open ad is requested in both cases.
    const bool google = AdsPerameter == "1" || AdsPerameter == "2";
    debug_log("LoadAds: starting the ad networks");
    debug_log("LoadAds: AdsPerameter " + AdsPerameter);
    debug_log(google ? "LoadAds: the first Google set" : "LoadAds: the mediation network");
    call_manager("GoogleAdsManager", "LoadAppOpenAd");
    if (google)
        call_manager("GoogleAdsManager", "InvokId");
    else
        call_manager("AdManager", "InvokeSdkAction");
}

void LoadingScene::DoSomething() { start_routine(DoSomething_run()); }

Routine LoadingScene::DoSomething_run() {
    co_await wait_seconds(kHandOverDelay);
    debug_log("LoadingScene: loading the start menu");
    runtime().scenes().load(kStartMenu);
    // Read after the delay, from the screen's own field. The start without ads sets PreLoad only
    // on the hub, so it does not by itself cause this call.
    if (PreLoad == "true") call_manager("AdManager", "ConfirmInter");
}

void LoadingScene::start_without_ads(const std::string& why) {
    // The first outcome wins: a failure reported after the configuration was read changes nothing,
    // and OnConfigReceived in turn refuses a list that comes after this flag is set. The scene is
    // not loaded here; update does that once the fill has reached its threshold.
    if (without_ads_ || answered_) return;
    without_ads_ = true;
    runtime().log().warning("LoadingScene: starting the game without ads: " + why);
    // The hub then asks no source for an interstitial, and nothing shows an
    // app-open ad on resume: no network was started.
    if (find_singleton(SingletonName("AdManager")).status == SingletonLookup::Found) {
        set_singleton_field(SingletonName("AdManager"), "AdsPerameter", std::string("off"));
        set_singleton_field(SingletonName("AdManager"), "PreLoad", std::string("true"));
    }
    if (find_singleton(SingletonName("GoogleAdsManager")).status == SingletonLookup::Found)
        set_singleton_field(SingletonName("GoogleAdsManager"), "Check", std::string("false"));
}

void LoadingScene::say_gate_closed() {
    // Update calls this every frame while the gate is closed; the flag limits it to one warning
    // and one change of the text.
    if (told_closed_) return;
    told_closed_ = true;
    runtime().log().warning("LoadingScene: the remote configuration keeps the start gate closed (OnVpn \"" + OnVpn +
                            "\", ServerCallFalse \"" + ServerCallFalse + "\", ServerCallTrue \"" + ServerCallTrue +
                            "\"): the game does not start");
    if (Text* text = statusText.get())
        text->text = "The game cannot start right now. Please try again later.";
    else
        debug_log("LoadingScene: no statusText to show why");
}

}  // namespace wrapline
