#pragma once
// The Google ad SDK, by the roles the ad managers use. The platform provides
// the implementation (a simulated SDK on the desktop); every event reaches its
// handlers on the main thread, through the main-thread queue.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/sdk/ad_error.h"

namespace wrapline {

struct AdRequestConfiguration {
    bool child_directed = false;
    std::string max_ad_content_rating;  // "G", "PG", ...
};

enum class BannerSize { Banner, MediumRectangle };  // 320 x 50, 300 x 250 (dp)
enum class AdPosition { Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight };
enum class ScreenOrientation { Portrait, LandscapeLeft };

// One ad object of the SDK: a banner view, an interstitial, a rewarded or an
// app-open ad. Each request makes a new one; 0 is none.
struct AdObject {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const AdObject&, const AdObject&) = default;
};

enum class GoogleAdEvent {
    Loaded,
    FailedToLoad,        // error
    Opening,             // banners: opening; interstitial, rewarded: opening
    Closed,
    ImpressionRecorded,
    FailedToShow,        // rewarded; error
    EarnedReward,        // rewarded
    Presented,           // app-open: presented full screen
    Dismissed,           // app-open
    FailedToPresent,     // app-open; error
    Paid,                // app-open; currency and value
};

struct GoogleAdEventData {
    AdError error;
    std::string currency;
    int64_t value = 0;
};

using GoogleAdHandler = std::function<void(const GoogleAdEventData&)>;

class GoogleAdSdk {
public:
    virtual ~GoogleAdSdk() = default;

    // Applies to every later request.
    virtual void set_request_configuration(const AdRequestConfiguration& configuration) = 0;
    // Completes later, through `done`.
    virtual void initialize(std::function<void()> done) = 0;

    virtual AdObject create_banner(const std::string& unit_id, BannerSize size, AdPosition position) = 0;
    virtual AdObject create_interstitial(const std::string& unit_id) = 0;
    virtual AdObject create_rewarded(const std::string& unit_id) = 0;
    // Loads a banner, an interstitial or a rewarded ad with a fresh request.
    virtual void load(AdObject ad) = 0;
    virtual void hide_banner(AdObject banner) = 0;
    virtual void destroy_banner(AdObject banner) = 0;

    // Full-screen ads are single-use: after a show they are no longer loaded.
    virtual bool is_loaded(AdObject ad) const = 0;
    virtual void show(AdObject ad) = 0;

    // Completes with the new ad, or with no ad and the error.
    virtual void load_app_open(const std::string& unit_id, ScreenOrientation orientation,
                               std::function<void(AdObject ad, const AdError* error)> done) = 0;

    // Adds a handler: attaching the same event twice makes it fire twice.
    virtual void on(AdObject ad, GoogleAdEvent event, GoogleAdHandler handler) = 0;
};

}  // namespace wrapline
