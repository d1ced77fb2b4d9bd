#pragma once
// The ad-mediation SDK, simulated the way the real one behaves: it starts
// with an app key and says so once; an interstitial loads to ready or fails,
// shows (opened, show succeeded, closed) and must be loaded again after each
// show; a rewarded video reports its availability as it changes and plays
// opened, started, ended, rewarded, closed; one "SMART" banner at a time.
// Failures carry the network's codes. Every event comes from the SDK's own
// thread through the main-thread hand-over.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/sdk/mediation_sdk.h"
#include "platform/simulated_ads/ad_plan.h"
#include "platform/simulated_ads/ad_screen.h"
#include "platform/simulated_ads/sdk_thread.h"

namespace wrapline {

class SimulatedMediationSdk : public MediationSdk, public AdScreenSource {
public:
    static constexpr const char* kVersion = "8.1.0";
    // What a rewarded video's placement gives.
    static constexpr const char* kRewardName = "Virtual Item";
    static constexpr int kRewardAmount = 1;

    SimulatedMediationSdk(Context& context, AdPlan plan);
    ~SimulatedMediationSdk() override;

    void validate_integration() override;
    std::string version() const override { return kVersion; }
    void init(const std::string& app_key) override;

    void load_interstitial() override;
    bool is_interstitial_ready() const override { return interstitial_ == Stage::Ready; }
    void show_interstitial() override;

    void load_rewarded_video() override;
    bool is_rewarded_video_available() const override { return rewarded_ == Stage::Ready; }
    void show_rewarded_video() override;

    void load_banner(const std::string& size, MediationBannerPosition position) override;
    void display_banner() override;
    void hide_banner() override;
    void destroy_banner() override;

    void on(MediationEvent event, MediationHandler handler) override;

    void banners_on_screen(std::vector<BannerOnScreen>& out) const override;
    const FullScreenOnScreen* full_screen_on_screen() const override;
    void close_full_screen() override;
    bool earn_full_screen() override;

    AdState state_of(AdKey key) const;
    bool initialised() const { return initialised_; }

private:
    enum class Stage { Idle, Loading, Ready };
    struct Banner {
        std::string size;
        MediationBannerPosition position = MediationBannerPosition::Bottom;
        bool loading = false;
        bool has_content = false;
        bool hidden = false;
        uint64_t generation = 0;  // a destroyed banner's answers find another generation
    };

    // The plan's answer to a load of `format`, or the reason it fails at once.
    AdAnswer ask(AdFormat format);
    void answer_load(AdFormat format, const AdAnswer& answer, std::function<void()> ready,
                     std::function<void(AdError)> failed);
    void show(AdFormat format);
    void opened(AdFormat format);
    void rewarded_ended_and_rewarded();
    void closed(AdFormat format);
    void set_rewarded_available(bool available);
    bool screen_taken() const;
    void fire(MediationEvent event, const MediationEventData& data = {});
    void log(AdFormat format, const std::string& what) const;

    Context& context_;
    AdPlan plan_;
    bool init_requested_ = false;
    bool initialised_ = false;
    Stage interstitial_ = Stage::Idle;
    Stage rewarded_ = Stage::Idle;
    bool rewarded_available_ = false;  // as last reported
    std::optional<Banner> banner_;
    uint64_t banner_generations_ = 0;
    std::optional<FullScreenOnScreen> on_screen_;
    bool ended_ = false;  // the rewarded video on screen has played to its end
    uint64_t showings_ = 0;
    std::map<MediationEvent, std::vector<MediationHandler>> handlers_;
    SdkThread thread_;  // last: it ends first, while the rest still stands
};

}  // namespace wrapline
