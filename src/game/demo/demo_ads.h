#pragma once
// Demo and test aid: asks the ad SDKs for each format through operations a
// button or a script calls, and writes a line for every event that comes back
// ("Ads interstitial Opening", after its object's name) and for every pause
// and resume ("Ads paused"). Scenarios
// and shots use it to put ads on the screen without the ad managers.

#include <string>

#include "engine/runtime.h"

namespace wrapline {

class DemoAds : public Component {
public:
    static constexpr const char* kTypeName = "DemoAds";

    std::string BannerUnit = "sim-google1-banner";
    std::string RectangleUnit = "sim-google1-rectangle";
    std::string InterstitialUnit = "sim-google1-interstitial";
    std::string RewardedUnit = "sim-google1-rewarded";
    std::string AppOpenUnit = "sim-google1-app-open";
    std::string AppKey = "sim-mediation-app-key";
    // "interstitial" or "rewarded": requested at start and shown as soon as
    // it loads (a demo that needs no buttons).
    std::string Autoplay;
    int rewards = 0;  // earned-reward events heard, of both SDKs

    static void reflect(TypeBuilder<DemoAds>& t);
    void start() override;
    void on_application_pause(bool paused) override;

    void RequestBanner();
    void RequestRectangle();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewarded();
    void ShowRewarded();
    void LoadAppOpen();
    void ShowAppOpen();
    void StartMediation();
    void LoadMediationInterstitial();
    void ShowMediationInterstitial();
    void LoadMediationRewarded();
    void ShowMediationRewarded();
    void LoadMediationBanner();

private:
    void listen(AdObject ad, const std::string& what);
    void heard(const std::string& what, const char* event, const std::string& detail = {});
    void show_autoplay(const std::string& what);

    AdObject banner_, rectangle_, interstitial_, rewarded_, app_open_;
    bool mediation_listening_ = false;
};

}  // namespace wrapline
