#pragma once
// The second set of Google ad units: the fallback of the first set
// (GoogleAdsManager), with a bottom banner, a centre rectangle, an
// interstitial, a rewarded ad and an app-open ad that nothing starts. It is
// the end of the Google chain: its failures go on to the mediation network or
// end the attempt. It leaves the SDK set-up to the first set.

#include <string>

#include "game/ads/google_ads_twin.h"

namespace wrapline {

class GoogleAdsManager1 : public GoogleAdsTwin<GoogleAdsManager1> {
public:
    static constexpr const char* kTypeName = "GoogleAdsManager1";

    static thread_local Ref<GoogleAdsManager1> instance;
    AdObject interstitial;
    AdObject bannerAd;          // centre rectangle
    AdObject rewardBasedVideo;
    AdObject Bannerbottom;
    std::string RewardType;     // empty: no reward pending
    std::string BannerId2;
    std::string InterId2;
    std::string RewardId2;
    std::string CenretBannerId2;
    bool Okkkk = false;
    bool GoogleInter2 = false;
    int sem = 0;
    std::string AD_UNIT_ID2;
    AdObject ad;                // the held app-open ad
    bool isShowingAd = false;

    static void reflect(TypeBuilder<GoogleAdsManager1>& t);

    void InvokId();
    void RequestBottomBanner();
    void RequestRectengleBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void LoadAppOpenAd();

private:
    friend class GoogleAdsTwin<GoogleAdsManager1>;

    void HandleOnAdFailedToLoad2(const GoogleAdEventData& e);
    void HandleOnAdFailedToLoad3(const GoogleAdEventData& e);
    void HandleOnAdLoaded(const GoogleAdEventData& e);
    void HandleOnAdFailedToLoad(const GoogleAdEventData& e);
    void HandleRewardedAdFailedToLoad(const GoogleAdEventData& e);
};

}  // namespace wrapline
