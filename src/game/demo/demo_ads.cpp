/*
 * Drives two ad SDKs from buttons or scripts and logs what they report. For the Google formats a
 * Request method creates an ad, attaches handlers through listen and loads it, and the matching
 * Show method uses the handle kept from that request. Mediation has no handles: StartMediation
 * registers for all its events once, and the load and show calls go straight to the SDK. Both
 * sides report through heard and add to the same reward count.
 */
#include "game/demo/demo_ads.h"

#include "engine/sdk/ad_event_names.h"

namespace wrapline {

void DemoAds::reflect(TypeBuilder<DemoAds>& t) {
    t.field("BannerUnit", &DemoAds::BannerUnit)
        .field("RectangleUnit", &DemoAds::RectangleUnit)
        .field("InterstitialUnit", &DemoAds::InterstitialUnit)
        .field("RewardedUnit", &DemoAds::RewardedUnit)
        .field("AppOpenUnit", &DemoAds::AppOpenUnit)
        .field("AppKey", &DemoAds::AppKey)
        .field("Autoplay", &DemoAds::Autoplay)
        .field("rewards", &DemoAds::rewards, Access::Private)
        .op("RequestBanner", &DemoAds::RequestBanner)
        .op("RequestRectangle", &DemoAds::RequestRectangle)
        .op("HideBanner", &DemoAds::HideBanner)
        .op("DestroyBanner", &DemoAds::DestroyBanner)
        .op("RequestInterstitial", &DemoAds::RequestInterstitial)
        .op("ShowInterstitial", &DemoAds::ShowInterstitial)
        .op("RequestRewarded", &DemoAds::RequestRewarded)
        .op("ShowRewarded", &DemoAds::ShowRewarded)
        .op("LoadAppOpen", &DemoAds::LoadAppOpen)
        .op("ShowAppOpen", &DemoAds::ShowAppOpen)
        .op("StartMediation", &DemoAds::StartMediation)
        .op("LoadMediationInterstitial", &DemoAds::LoadMediationInterstitial)
        .op("ShowMediationInterstitial", &DemoAds::ShowMediationInterstitial)
        .op("LoadMediationRewarded", &DemoAds::LoadMediationRewarded)
        .op("ShowMediationRewarded", &DemoAds::ShowMediationRewarded)
        .op("LoadMediationBanner", &DemoAds::LoadMediationBanner);
}

void DemoAds::start() {
    // An empty Autoplay, or one that matches neither word, requests nothing here.
    if (Autoplay == "interstitial") RequestInterstitial();
    if (Autoplay == "rewarded") RequestRewarded();
}

void DemoAds::on_application_pause(bool paused) { debug_log(object().name() + (paused ? " paused" : " resumed")); }

void DemoAds::heard(const std::string& what, const char* event, const std::string& detail) {
    // The detail brings its own leading blank, so a line without one has no trailing space: "Ads
    // appopen Loaded", but "Ads appopen FailedToLoad" followed by the error text.
    debug_log(object().name() + " " + what + " " + event + (detail.empty() ? "" : " " + detail));
}

// Handlers hold a reference to this component, never the component itself.
void DemoAds::listen(AdObject ad, const std::string& what) {
    // One handler per event in the table. Each copies its event, name and label, as it runs long
    // after this loop has ended.
    for (auto [event, name] : google_ad_events)
        runtime().google_ads().on(ad, event, [self = Ref<DemoAds>(this), what, event = event, name = name](const GoogleAdEventData& e) {
            DemoAds* me = self.get();
            // The component may have gone with its scene while the ad was still loading or on
            // screen; the event is then dropped.
            if (!me) return;
            if (event == GoogleAdEvent::EarnedReward) ++me->rewards;
            me->heard(what, name, is_failure(event) ? e.error.text() : std::string());
            // The label given to listen must be spelled like the Autoplay value. With Autoplay
            // "rewarded", start requests the ad, its Loaded event arrives with the label
            // "rewarded", the two match and ShowRewarded follows. A later request by button is
            // shown at once in the same way.
            if (event == GoogleAdEvent::Loaded && what == me->Autoplay) me->show_autoplay(what);
        });
}

void DemoAds::show_autoplay(const std::string& what) {
    if (what == "interstitial") ShowInterstitial();
    if (what == "rewarded") ShowRewarded();
}

void DemoAds::RequestBanner() {
    GoogleAdSdk& sdk = runtime().google_ads();
    // The old banner goes first, as the handle is about to be overwritten and nothing else here
    // could remove it afterwards.
    if (banner_) sdk.destroy_banner(banner_);
    banner_ = sdk.create_banner(BannerUnit, BannerSize::Banner, AdPosition::Bottom);
    // Listening comes before loading, so that an early Loaded or failure event is not missed.
    listen(banner_, "banner");
    sdk.load(banner_);
}

void DemoAds::RequestRectangle() {
    GoogleAdSdk& sdk = runtime().google_ads();
    // Has a handle of its own, so the rectangle and the bottom banner can be up together, and
    // HideBanner and DestroyBanner leave the rectangle alone.
    if (rectangle_) sdk.destroy_banner(rectangle_);
    rectangle_ = sdk.create_banner(RectangleUnit, BannerSize::MediumRectangle, AdPosition::Center);
    listen(rectangle_, "rectangle");
    sdk.load(rectangle_);
}

void DemoAds::HideBanner() {
    if (banner_) runtime().google_ads().hide_banner(banner_);
}

void DemoAds::DestroyBanner() {
    if (banner_) runtime().google_ads().destroy_banner(banner_);
    // Clearing the handle keeps a second DestroyBanner, or the next RequestBanner, from destroying
    // the same banner twice.
    banner_ = {};
}

void DemoAds::RequestInterstitial() {
    // The new handle replaces the old one, so ShowInterstitial always means the latest request.
    interstitial_ = runtime().google_ads().create_interstitial(InterstitialUnit);
    listen(interstitial_, "interstitial");
    runtime().google_ads().load(interstitial_);
}

void DemoAds::ShowInterstitial() { runtime().google_ads().show(interstitial_); }

void DemoAds::RequestRewarded() {
    rewarded_ = runtime().google_ads().create_rewarded(RewardedUnit);
    listen(rewarded_, "rewarded");
    runtime().google_ads().load(rewarded_);
}

void DemoAds::ShowRewarded() { runtime().google_ads().show(rewarded_); }

void DemoAds::LoadAppOpen() {
    runtime().google_ads().load_app_open(
        AppOpenUnit, ScreenOrientation::Portrait, [self = Ref<DemoAds>(this)](AdObject ad, const AdError* error) {
            DemoAds* me = self.get();
            if (!me) return;
            // On failure app_open_ keeps the ad of an earlier load, if there was one.
            if (error) {
                me->heard("appopen", "FailedToLoad", error->text());
                return;
            }
            me->app_open_ = ad;
            // The ad object first arrives with this callback, after loading, so Loaded is written
            // by hand and listen is attached only for what comes later.
            me->heard("appopen", "Loaded");
            me->listen(ad, "appopen");
        });
}

void DemoAds::ShowAppOpen() { runtime().google_ads().show(app_open_); }

void DemoAds::StartMediation() {
    MediationSdk& sdk = runtime().mediation();
    // These handlers belong to the SDK and not to one ad. Without the flag a second StartMediation
    // would log each event twice and count each reward twice. They are registered before init so
    // that events it causes are heard too.
    if (!mediation_listening_) {
        mediation_listening_ = true;
        for (auto [event, name] : mediation_events)
            sdk.on(event, [self = Ref<DemoAds>(this), event = event, name = name](const MediationEventData& e) {
                DemoAds* me = self.get();
                if (!me) return;
                if (event == MediationEvent::RewardedVideoRewarded) ++me->rewards;
                std::string detail;
                if (is_failure(event)) detail = e.error.text();
                // Availability is the one event here whose detail is not an error: it tells
                // whether a rewarded video is ready.
                if (event == MediationEvent::RewardedVideoAvailabilityChanged) detail = e.available ? "True" : "False";
                me->heard("mediation", name, detail);
            });
    }
    sdk.init(AppKey);
}

// Until StartMediation has run, this component logs none of the events that the mediation calls
// cause.
void DemoAds::LoadMediationInterstitial() { runtime().mediation().load_interstitial(); }
void DemoAds::ShowMediationInterstitial() { runtime().mediation().show_interstitial(); }
void DemoAds::LoadMediationRewarded() { runtime().mediation().load_rewarded_video(); }
void DemoAds::ShowMediationRewarded() { runtime().mediation().show_rewarded_video(); }
void DemoAds::LoadMediationBanner() { runtime().mediation().load_banner("SMART", MediationBannerPosition::Bottom); }

}  // namespace wrapline
