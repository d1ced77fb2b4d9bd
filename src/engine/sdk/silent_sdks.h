/*
 * Implements the three SDK interfaces with empty bodies: commands do nothing, handlers and
 * completions are dropped, and questions are answered with "not ready". A caller that asks before
 * showing an ad takes its no-ad path, while one that waits for an event or completion waits for
 * good. The only state is the counter behind the ad ids.
 */
#pragma once
// SDKs that take every call and never answer: what a runtime has until the
// app gives it real ones, so game code never meets a missing SDK.

#include "engine/sdk/google_ad_sdk.h"
#include "engine/sdk/mediation_sdk.h"
#include "engine/sdk/push_sdk.h"

namespace wrapline {

class SilentGoogleAdSdk : public GoogleAdSdk {
public:
    void set_request_configuration(const AdRequestConfiguration&) override {}
    // The completion is destroyed without being called, so nothing that must happen may depend on
    // it alone.
    void initialize(std::function<void()>) override {}
    AdObject create_banner(const std::string&, BannerSize, AdPosition) override { return next(); }
    AdObject create_interstitial(const std::string&) override { return next(); }
    AdObject create_rewarded(const std::string&) override { return next(); }
    void load(AdObject) override {}
    void hide_banner(AdObject) override {}
    void destroy_banner(AdObject) override {}
    bool is_loaded(AdObject) const override { return false; }
    void show(AdObject) override {}
    // Neither an ad nor an error arrives, so the caller's load stays pending.
    void load_app_open(const std::string&, ScreenOrientation, std::function<void(AdObject, const AdError*)>) override {}
    void on(AdObject, GoogleAdEvent, GoogleAdHandler) override {}

private:
    // Counts up before use, so the first id is 1: an id of 0 would read as no ad.
    AdObject next() { return AdObject{++last_}; }
    uint32_t last_ = 0;
};

class SilentMediationSdk : public MediationSdk {
public:
    void validate_integration() override {}
    std::string version() const override { return "0"; }
    void init(const std::string&) override {}
    void load_interstitial() override {}
    bool is_interstitial_ready() const override { return false; }
    void show_interstitial() override {}
    void load_rewarded_video() override {}
    bool is_rewarded_video_available() const override { return false; }
    void show_rewarded_video() override {}
    void load_banner(const std::string&, MediationBannerPosition) override {}
    void display_banner() override {}
    void hide_banner() override {}
    void destroy_banner() override {}
    void on(MediationEvent, MediationHandler) override {}
};

class SilentPushSdk : public PushSdk {
public:
    void initialize(const std::string&) override {}
};

}  // namespace wrapline
