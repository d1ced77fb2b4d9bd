#pragma once
// The mediation network's manager: starts the mediation SDK with the app key,
// loads and shows its interstitials and rewarded videos, keeps a banner at the
// bottom, and hands failed loads over to the first Google manager. The hub
// adds it to its own object; it lives for the whole run.

#include <string>

#include "engine/core/retry_spacing.h"
#include "engine/core/type_registry.h"
#include "engine/sdk/google_ad_sdk.h"
#include "engine/sdk/mediation_sdk.h"

namespace wrapline {

class AdManager;

class IrsAdManager : public Component {
public:
    static constexpr const char* kTypeName = "IrsAdManager";

    static thread_local Ref<IrsAdManager> Instance;
    std::string AppKey;
    std::string RewardType;  // empty: no reward pending
    std::string Check;
    AdObject bannerAd;
    std::string BannerId;
    bool IrsRewad = false;
    bool RewadDemobool = false;
    bool initInter = false;
    bool rewardedVideoAvailability = false;

    static void reflect(TypeBuilder<IrsAdManager>& t);

    void awake() override;
    void start() override;
    void on_application_quit() override;

    void InvokeSdk(std::string appKey);
    void LoadAds();
    void InterInit();
    // The interstitial ring's hand-over: InterInit now, or once the wait
    // after this source's last failed load has passed (folded while it waits).
    void RetryInterstitial();
    void RewardInit();
    void BannerInit();
    void ShowInst();
    void ShowVideoAds(std::string rt);
    void Show();
    void HideBanner();
    void DestroyBanner();

private:
    using Handler = void (IrsAdManager::*)(const MediationEventData&);

    // Interstitial.
    void InterstitialAdReadyEvent(const MediationEventData&);
    void InterstitialAdLoadFailedEvent(const MediationEventData& e);
    void InterstitialAdShowSucceededEvent(const MediationEventData&);
    void InterstitialAdShowFailedEvent(const MediationEventData& e);
    void InterstitialAdClickedEvent(const MediationEventData&);
    void InterstitialAdOpenedEvent(const MediationEventData&);
    void InterstitialAdClosedEvent(const MediationEventData&);
    // Rewarded video.
    void RewardedVideoAdOpenedEvent(const MediationEventData&);
    void RewardedVideoIsReady(const MediationEventData&);
    void RewardedVideoAdClickedEvent(const MediationEventData& e);
    void RewardedVideoAdClosedEvent(const MediationEventData&);
    void RewardedVideoAvailabilityChangedEvent(const MediationEventData& e);
    void RewardedVideoAdStartedEvent(const MediationEventData&);
    void RewardedVideoAdEndedEvent(const MediationEventData&);
    void RewardedVideoAdRewardedEvent(const MediationEventData& e);
    void RewardedVideoAdShowFailedEvent(const MediationEventData& e);
    void RewardedVideoAdLoadFailedEvent(const MediationEventData& e);
    // Banner.
    void BannerAdLoadedEvent(const MediationEventData&);
    void BannerAdLoadFailedEvent(const MediationEventData& e);
    void BannerAdClickedEvent(const MediationEventData&);
    void BannerAdScreenPresentedEvent(const MediationEventData&);
    void BannerAdScreenDismissedEvent(const MediationEventData&);
    void BannerAdLeftApplicationEvent(const MediationEventData&);

    void RewardNow();
    void on_init_completed(const MediationEventData&) { LoadAds(); }
    // The one completion every Google SDK start of this manager hands over.
    static void google_sdk_started() {}

    void attach(MediationEvent event, Handler handler);
    AdManager* hub() const;
    std::string hub_switch(std::string AdManager::*field) const;
    void hide_overlay() const;

    // Each handler goes on its SDK event once per instance: a repeated
    // init only repeats the load.
    bool init_attached_ = false;
    RetrySpacing interstitial_retry_;
    bool inter_attached_ = false;
    bool reward_attached_ = false;
    bool banner_attached_ = false;
};

}  // namespace wrapline
