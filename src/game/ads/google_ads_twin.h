#pragma once
// What the two Google managers share: the banner, interstitial, rewarded and
// app-open machinery over the Google ad SDK, the reward granted on the frame
// after it was earned, and every handler that behaves alike in both unit sets.
//
// A manager (Self) keeps its own fields under the names both sets use
// (instance, interstitial, bannerAd, rewardBasedVideo, Bannerbottom,
// RewardType, Okkkk, sem, ad, isShowingAd) and defines the members in which
// its set differs. Handlers are attached as &Self::Name, so a manager's own
// definition of a handler takes the place of the one here.

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/retry_spacing.h"
#include "engine/core/type_registry.h"
#include "engine/sdk/google_ad_sdk.h"

namespace wrapline {

template <class Self>
class GoogleAdsTwin : public Component {
public:
    // Creation: the first copy is the singleton; a later one destroys its own object.
    void awake() override;
    // Grants a reward earned since the last frame.
    void update() override;

    void HideRectengleBanner();
    void DestroyBanner();
    // Shows the held interstitial when the SDK reports it loaded.
    void ShowInterstitial();
    // With a rewarded ad held: shows it when loaded, and `rt` becomes the reward kind either way.
    void ShowRewardBasedVideo(std::string rt);
    // Shows the held app-open ad unless one is already on screen.
    void ShowAdIfAvailable();
    // The interstitial ring's hand-over to this set: RequestInterstitial now,
    // or, after a failed load of this set, once its retry wait has passed
    // (1 s, doubling to 60 s; a load resets it). A hand-over while one waits
    // is folded into it.
    void RetryInterstitial();

protected:
    using Handler = void (Self::*)(const GoogleAdEventData&);
    struct BannerHandlers {
        Handler loaded, failed, opened, closed;
    };

    // SDK handles are listed by their id; the runtime, not a scene, sets them.
    static void reflect_handle(TypeBuilder<Self>& t, const char* name, AdObject Self::*handle);
    // interstitial, bannerAd, rewardBasedVideo, Bannerbottom: the handles both sets start with.
    static void reflect_first_handles(TypeBuilder<Self>& t);
    // Okkkk, the interstitial-ready flag, sem, the app-open unit id, ad, isShowingAd.
    static void reflect_last_fields(TypeBuilder<Self>& t, const char* ready_name, bool Self::*ready,
                                    const char* app_open_name, std::string Self::*app_open_unit);
    static void reflect_shared_operations(TypeBuilder<Self>& t);

    static GoogleAdSdk& sdk();
    // Attaches `member` to each event of `ad`; the handler reaches this
    // manager only while it exists.
    void listen(AdObject ad, std::initializer_list<std::pair<GoogleAdEvent, Handler>> handlers) const;

    void request_banner(AdObject& view, const std::string& unit_id, BannerSize size, AdPosition position,
                        const BannerHandlers& handlers);
    void request_bottom_banner(const std::string& unit_id);
    void request_centre_rectangle(const std::string& unit_id);
    static void hide_banner(AdObject view);
    void destroy_banner(AdObject& view, const char* marker);
    void log_banner_failure(const GoogleAdEventData& e) const;

    void request_interstitial(const char* line, const std::string& unit_id);
    // Hides the overlay, shows the ad at once when PostLoad asks for it, raises `ready`.
    void interstitial_loaded(bool& ready);
    // A failed interstitial load spaces this set's next hand-over.
    void interstitial_failed();
    void log_interstitial_failure(const GoogleAdEventData& e) const;

    void request_rewarded(const std::string& unit_id, const char* line);
    // Counts a failed rewarded load; true on the third, which starts the count again.
    bool rewarded_attempts_spent();
    void log_rewarded_failure(const GoogleAdEventData& e) const;

    void load_app_open(const std::string& unit_id, ScreenOrientation orientation);

    // Banner handlers (bottom banner 2, centre rectangle 3); failures are each set's own.
    void HandleOnAdLoaded2(const GoogleAdEventData&);
    void HandleOnAdOpened2(const GoogleAdEventData&);
    void HandleOnAdClosed2(const GoogleAdEventData&);
    void HandleOnAdLoaded3(const GoogleAdEventData&);
    void HandleOnAdOpened3(const GoogleAdEventData&);
    void HandleOnAdClosed3(const GoogleAdEventData&);

    // Interstitial.
    void HandleOnAdOpening(const GoogleAdEventData&);
    void HandleOnAdClosed(const GoogleAdEventData&);
    void HandelOnAdDidRecordImpression(const GoogleAdEventData&);

    // Rewarded.
    void HandleRewardedAdLoaded(const GoogleAdEventData&);
    void HandleRewardedAdOpening(const GoogleAdEventData&);
    void HandleRewardedAdFailedToShow(const GoogleAdEventData& e);
    void HandleUserEarnedReward(const GoogleAdEventData&);
    void HandleRewardedAdClosed(const GoogleAdEventData&);
    void HandelRewadDidRecordImpression(const GoogleAdEventData&);

    // App-open.
    void HandleAdDidDismissFullScreenContent(const GoogleAdEventData&);
    void HandleAdFailedToPresentFullScreenContent(const GoogleAdEventData& e);
    void HandleAdDidPresentFullScreenContent(const GoogleAdEventData&);
    void HandleAdDidRecordImpression(const GoogleAdEventData&);
    void HandlePaidEvent(const GoogleAdEventData& e);

    void RewardNow();
    bool IsAdAvailable() const;

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
    void app_open_loaded(AdObject loaded, const AdError* error);

    // The app-open ad that has its handlers: two resumes before the show is
    // presented must not attach them twice (each would then fire twice).
    AdObject app_open_handled_;
    RetrySpacing interstitial_retry_;
};

}  // namespace wrapline
