#pragma once
// The loading screen (build index 0): grows its progress image, asks the
// plugin for the remote configuration and spreads it into the ad managers,
// starts the ad networks once the configuration's start gate opens, and hands
// over to the start menu when the first interstitial is ready, the switches
// say not to wait, or 19 s have passed.
//
// A gate that never opens does not leave the player on a frozen screen: a
// failed fetch, a failed bridge, a short answer, or no answer within 30 s
// start the game without ads; switches that close the gate keep it closed and
// say so on the screen.

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/startup/vpn_plugin.h"

namespace wrapline {

class LoadingScene : public Component {
public:
    static constexpr const char* kTypeName = "LoadingScene";

    static constexpr float kFillThreshold = 0.7f;
    static constexpr float kReadyLimit = 19;     // s of Dar: stop waiting for an interstitial
    static constexpr float kAnswerLimit = 30;    // s of Dar: stop waiting for the configuration
    static constexpr double kHandOverDelay = 1;  // s inside DoSomething
    static constexpr int kStartMenu = 1;

    float timeRemaining = 6;
    Ref<Image> cooldown;
    // Where the screen says why it cannot go on (closed switches).
    Ref<Text> statusText;
    std::unique_ptr<VpnPlugin> vpnPlugin;
    bool Try = true;
    float Dar = 0;

    // The remote configuration, empty (absent) until it arrives.
    std::string IronAds, ZovilId, ZovilBannerId, PreLoad, PostLoad;
    std::string GoogleBanner1, GoogleInter1, GoogleRewad1, GoogleAppOpen, GoogleRecatengle;
    std::string GoogleBanner2, GoogleInter2, GoogleRewad2, GoogleAppOpen2, GoogleRecatengle2;
    std::string OnVpn, ServerCallFalse, ServerCallTrue, AppOpenStetush, AdsPerameter;
    std::string InterTimer, PrivacyPolicy, RewardsPanel, SkinPanel, SpinAndWin, UltimateOffer;

    static void reflect(TypeBuilder<LoadingScene>& t);

    void start() override;
    void update() override;

    void LoadAds();
    void DoSomething();
    void OnConfigReceived(std::vector<std::string> list);
    void Setid();

    // The field of each slot, in slot order.
    std::vector<std::string*> config_fields();
    // Whether the remote configuration has been read into the record.
    bool answered() const { return answered_; }

private:
    Routine DoSomething_run();
    bool gate_open() const;
    bool ready() const;
    float fill() const;
    void set_fill(float amount);
    // The one way out when the configuration cannot open the gate.
    void start_without_ads(const std::string& why);
    // Once: the image full, the start menu a second later.
    void hand_over_without_ads();
    void say_gate_closed();

    float own_fill_ = 0;  // stands in for a missing image
    bool answered_ = false;  // the record was read
    bool without_ads_ = false;
    bool handing_over_ = false;  // the start without ads is under way
    bool told_closed_ = false;
};

}  // namespace wrapline
