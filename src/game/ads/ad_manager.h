#pragma once
// The ad policy hub: one for the whole run, carried by the loading scene. It
// holds the configuration's ad switches, paces interstitials, picks the source
// an interstitial or a rewarded ad comes from, and owns the mediation manager
// on its own object.

#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/type_registry.h"

namespace wrapline {

class IrsAdManager;

class AdManager : public Component {
public:
    static constexpr const char* kTypeName = "AdManager";

    static thread_local Ref<AdManager> instance;
    std::string appKey;
    float intervalTime = 0;
    float timer = 0;
    bool canshowInter = false;
    Ref<IrsAdManager> irsAdManager;
    CallbackList InvokeSdkAction;
    std::string AdsPerameter;
    std::string BigNAtive;
    ObjectRef OnLoadeAdsObject;
    std::string PreLoad;
    std::string PostLoad;
    // Held for the record only: set by the configuration, read by nothing.
    std::string ZovilId;
    std::string PrivacyPolicy;
    std::string Pagenumber;
    std::string Pagenumber2;
    std::string BgBignative;
    std::string SpinAndWin;
    std::string UltimateOffer;
    std::string RewardsPanel;
    std::string SkinPanel;
    // Declared texts nothing sets.
    std::string NtiveKey1;
    std::string NtiveKey2;
    std::string NtiveKey3;
    std::string NtiveKey4;
    std::string NtiveKey5;
    std::string NtiveKey6;
    std::string FakePageAds;
    std::string GoldNative;
    std::string gold_rewards;
    std::string on_load_ads;
    std::string game_first_time_open_ads;
    std::string CrossProssionCallBack;

    static void reflect(TypeBuilder<AdManager>& t);

    void awake() override;
    void start() override;
    void update() override;

    void ConfirmInter();
    void Reward(std::string rt);
    void SavConferads();
    void ResetTimer();
    void AdsCounter();
    void InvokeIrs();

    // The loading overlay, shown while an ad is fetched on demand; the
    // managers hide it when the fetch ends.
    void show_loading_overlay(bool shown) const;

private:
    enum class Source { Google1, Google2, Mediation };
    enum class Order { None, GoogleFirst, MediationFirst };

    bool preload_mode() const { return PreLoad == "true"; }
    Order preload_order() const;
    // Asks the first source whose readiness flag is set, and no other.
    void show_first_ready(Order order);
    bool ready(Source source) const;
    void show(Source source);
    void request_on_demand();
    void fire_start_action() { InvokeSdkAction.invoke(); }
};

}  // namespace wrapline
