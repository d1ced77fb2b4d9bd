#pragma once
// The Google ad SDK, simulated the way the real one behaves: the request
// configuration applies to later requests, initialisation completes later,
// each request is a new ad object, full-screen ads are single-use (no longer
// loaded once shown, a second show fails, a load while one is in flight fails
// at once), events come in the real order, app-open ads expire four hours
// after they load. Loads are answered by the plan; the two unit sets are told
// apart by unit id. Every event comes from the SDK's own thread through the
// main-thread hand-over.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/sdk/google_ad_sdk.h"
#include "platform/simulated_ads/ad_plan.h"
#include "platform/simulated_ads/ad_screen.h"
#include "platform/simulated_ads/sdk_thread.h"

namespace wrapline {

struct SimulatedGoogleSetup {
    AdPlan plan;
    // The unit ids of the second set; every other id belongs to the first.
    std::vector<std::string> second_set_units;
    // Seconds, for the app-open ads' age; unset: the runtime's UTC.
    std::function<double()> clock;
};

class SimulatedGoogleAdSdk : public GoogleAdSdk, public AdScreenSource {
public:
    static constexpr double kAppOpenLifetime = 4 * 3600;
    // What a paid event of an app-open ad reports.
    static constexpr const char* kPaidCurrency = "USD";
    static constexpr int64_t kPaidValue = 1500;  // micros

    SimulatedGoogleAdSdk(Context& context, SimulatedGoogleSetup setup);
    ~SimulatedGoogleAdSdk() override;

    void set_request_configuration(const AdRequestConfiguration& configuration) override;
    void initialize(std::function<void()> done) override;
    AdObject create_banner(const std::string& unit_id, BannerSize size, AdPosition position) override;
    AdObject create_interstitial(const std::string& unit_id) override;
    AdObject create_rewarded(const std::string& unit_id) override;
    void load(AdObject ad) override;
    void hide_banner(AdObject banner) override;
    void destroy_banner(AdObject banner) override;
    bool is_loaded(AdObject ad) const override;
    void show(AdObject ad) override;
    void load_app_open(const std::string& unit_id, ScreenOrientation orientation,
                       std::function<void(AdObject ad, const AdError* error)> done) override;
    void on(AdObject ad, GoogleAdEvent event, GoogleAdHandler handler) override;

    void banners_on_screen(std::vector<BannerOnScreen>& out) const override;
    const FullScreenOnScreen* full_screen_on_screen() const override;
    void close_full_screen() override;
    bool earn_full_screen() override;

    // The unit set a unit id belongs to.
    AdNetwork network_of(const std::string& unit_id) const;
    AdState state_of(AdKey key) const;
    // The configuration the ad's last load was requested with; null before one.
    const AdRequestConfiguration* request_configuration_of(AdObject ad) const;

private:
    enum class Kind { Banner, Interstitial, Rewarded, AppOpen };
    enum class Stage { New, Loading, Loaded, Failed, Showing, Used };
    struct Ad {
        Kind kind = Kind::Banner;
        AdKey key;
        BannerSize size = BannerSize::Banner;
        AdPosition position = AdPosition::Bottom;
        Stage stage = Stage::New;
        bool hidden = false;
        bool has_content = false;  // a banner keeps showing its ad while the next one loads
        bool requested = false;
        double loaded_at = 0;
        AdRequestConfiguration request;
        std::map<GoogleAdEvent, std::vector<GoogleAdHandler>> handlers;
    };

    AdObject create(Kind kind, const std::string& unit_id, BannerSize size = BannerSize::Banner,
                    AdPosition position = AdPosition::Bottom);
    Ad* find(AdObject ad);
    const Ad* find(AdObject ad) const;
    // Asks the plan and answers with loaded() or failed() when it says.
    void request(uint32_t id, std::function<void(uint32_t id)> loaded, std::function<void(uint32_t id, AdError)> failed);
    void loaded(uint32_t id);
    void failed(uint32_t id, AdError error);
    void fail_load_at_once(uint32_t id, AdError error);
    bool expired(const Ad& ad) const;
    bool loaded_now(const Ad& ad) const;
    bool screen_taken() const;
    void opened(uint32_t id);
    void earned(uint32_t id);
    void closed(uint32_t id);
    void fire(uint32_t id, GoogleAdEvent event, const GoogleAdEventData& data = {});
    void log(const AdKey& key, const std::string& what) const;
    double now() const;

    Context& context_;
    AdPlan plan_;
    std::vector<std::string> second_set_units_;
    std::function<double()> clock_;
    AdRequestConfiguration configuration_;
    bool initialised_ = false;
    std::map<uint32_t, Ad> ads_;
    uint32_t last_id_ = 0;
    uint32_t on_screen_ = 0;       // the full-screen ad showing; 0: none
    FullScreenOnScreen showing_;   // what the screen reads of it
    uint64_t showings_ = 0;        // so a late answer of an earlier showing does nothing
    SdkThread thread_;             // last: it ends first, while the rest still stands
};

}  // namespace wrapline
