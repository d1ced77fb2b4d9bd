#pragma once
// The ad-mediation SDK, by the roles the mediation manager uses. Its events
// are SDK-wide (not per ad); every event reaches its handlers on the main
// thread, through the main-thread queue.

#include <functional>
#include <string>

#include "engine/sdk/ad_error.h"

namespace wrapline {

enum class MediationBannerPosition { Top, Bottom };

enum class MediationEvent {
    InitializationCompleted,
    InterstitialReady,
    InterstitialLoadFailed,       // error
    InterstitialShowSucceeded,
    InterstitialShowFailed,       // error
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    RewardedVideoOpened,
    RewardedVideoReady,
    RewardedVideoClicked,         // placement
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,  // available
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,        // placement
    RewardedVideoShowFailed,      // error
    RewardedVideoLoadFailed,      // error
    BannerLoaded,
    BannerLoadFailed,             // error
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
};

struct MediationPlacement {
    std::string reward_name;
    int reward_amount = 0;
};

struct MediationEventData {
    AdError error;  // code and description
    MediationPlacement placement;
    bool available = false;
};

using MediationHandler = std::function<void(const MediationEventData&)>;

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void validate_integration() = 0;
    virtual std::string version() const = 0;
    // Completion is the InitializationCompleted event, once.
    virtual void init(const std::string& app_key) = 0;

    virtual void load_interstitial() = 0;
    virtual bool is_interstitial_ready() const = 0;
    virtual void show_interstitial() = 0;

    virtual void load_rewarded_video() = 0;
    virtual bool is_rewarded_video_available() const = 0;
    virtual void show_rewarded_video() = 0;

    // One banner at a time; "SMART" is 320 x 50 on narrow screens, 728 x 90 on wide.
    virtual void load_banner(const std::string& size, MediationBannerPosition position) = 0;
    virtual void display_banner() = 0;
    virtual void hide_banner() = 0;
    virtual void destroy_banner() = 0;

    // Adds a handler: attaching the same event twice makes it fire twice.
    virtual void on(MediationEvent event, MediationHandler handler) = 0;
};

}  // namespace wrapline
