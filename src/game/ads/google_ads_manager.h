#pragma once
// The first set of Google ad units, and the one that sets the Google ad SDK up
// for the whole app: a bottom banner, a centre and a top rectangle, an
// interstitial, a rewarded ad and an app-open ad shown when the app resumes.
// Its failed bottom banner, interstitial and thrice-failed rewarded ad hand
// over to the second set (GoogleAdsManager1). The object that carries it is
// kept across scene loads by the loading scene, not by the manager.

#include <string>

#include "game/ads/google_ads_twin.h"

namespace wrapline {

class GoogleAdsManager : public GoogleAdsTwin<GoogleAdsManager> {
public:
    static constexpr const char* kTypeName = "GoogleAdsManager";

    static thread_local Ref<GoogleAdsManager> instance;
    AdObject interstitial;
    AdObject bannerAd;          // centre rectangle
    AdObject rewardBasedVideo;
    AdObject Bannerbottom;
    AdObject BigBannerBotom;    // top rectangle
    std::string RewardType;     // empty: no reward pending
    std::string BannerId1;
    std::string InterId1;
    std::string RewardId1;
    std::string CenretBannerId;  // both rectangles
    std::string Check;           // "true": a resume shows the app-open ad
    bool Okkkk = false;
    bool GoogleInter1 = false;
    int sem = 0;
    std::string AD_UNIT_ID;
    AdObject ad;                 // the held app-open ad
    bool isShowingAd = false;

    static void reflect(TypeBuilder<GoogleAdsManager>& t);

    void start() override;
    void on_application_pause(bool paused) override;

    void InvokId();
    void RequestBottomBanner();
    void RequestRectengleBanner();
    void RequestRectengleBannerBotom();
    void HideRectengleBannerBottom();
    void DestroyBannerBottom();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void LoadAppOpenAd();

private:
    friend class GoogleAdsTwin<GoogleAdsManager>;

    void HandleOnAdFailedToLoad2(const GoogleAdEventData& e);
    void HandleOnAdFailedToLoad3(const GoogleAdEventData& e);
    void HandleOnAdLoaded3Bottom(const GoogleAdEventData& e);
    void HandleOnAdFailedToLoad3Bottom(const GoogleAdEventData& e);
    void HandleOnAdOpened3Bottom(const GoogleAdEventData& e);
    void HandleOnAdClosed3Bottom(const GoogleAdEventData& e);
    void HandleOnAdLoaded(const GoogleAdEventData& e);
    void HandleOnAdFailedToLoad(const GoogleAdEventData& e);
    void HandleRewardedAdFailedToLoad(const GoogleAdEventData& e);
};

}  // namespace wrapline
