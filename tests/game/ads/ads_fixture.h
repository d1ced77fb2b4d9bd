#pragma once
// A runtime for the ad managers: SDKs that write every call into the log and
// let a test fire the mediation events, stand-ins for the two Google managers
// (reached by name, as the hub reaches the real ones), and a small build whose
// first scene carries the hub (tests/game/ads/content).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_manager.h"
#include "game/ads/irs_ad_manager.h"
#include "engine/runtime.h"
#include "engine/sdk/silent_sdks.h"
#include "game/navigation/navigation_types.h"
#include "support/log_lines.h"

namespace wrapline::testing {

inline void say(const std::string& line) { Runtime::current().log().debug(line); }

class FakeMediationSdk : public MediationSdk {
public:
    bool interstitial_ready = false;
    bool video_available = false;

    void validate_integration() override { say("mediation: validate_integration"); }
    std::string version() const override { return "7.2.1"; }
    void init(const std::string& app_key) override { say("mediation: init " + app_key); }
    void load_interstitial() override { say("mediation: load_interstitial"); }
    bool is_interstitial_ready() const override { return interstitial_ready; }
    void show_interstitial() override { say("mediation: show_interstitial"); }
    void load_rewarded_video() override { say("mediation: load_rewarded_video"); }
    bool is_rewarded_video_available() const override { return video_available; }
    void show_rewarded_video() override { say("mediation: show_rewarded_video"); }
    void load_banner(const std::string& size, MediationBannerPosition position) override {
        say("mediation: load_banner " + size + (position == MediationBannerPosition::Bottom ? " bottom" : " top"));
    }
    void display_banner() override { say("mediation: display_banner"); }
    void hide_banner() override { say("mediation: hide_banner"); }
    void destroy_banner() override { say("mediation: destroy_banner"); }
    void on(MediationEvent event, MediationHandler handler) override { handlers[event].push_back(std::move(handler)); }

    // Delivers an event to every handler attached to it, as the SDK would.
    void fire(MediationEvent event, const MediationEventData& data = {}) {
        const std::vector<MediationHandler> now = handlers[event];
        for (auto& h : now) h(data);
    }
    size_t attached(MediationEvent event) const {
        auto it = handlers.find(event);
        return it == handlers.end() ? 0 : it->second.size();
    }

    std::map<MediationEvent, std::vector<MediationHandler>> handlers;
};

// Only the start matters to the mediation manager: which completion it hands over.
class GoogleStartProbe : public SilentGoogleAdSdk {
public:
    void initialize(std::function<void()> done) override {
        say("google sdk: initialize");
        auto* fn = done.target<void (*)()>();
        completions.push_back(fn ? *fn : nullptr);
    }
    std::vector<void (*)()> completions;
};

class FakePushSdk : public PushSdk {
public:
    void initialize(const std::string& app_id) override { app_ids.push_back(app_id); }
    std::vector<std::string> app_ids;
};

// The Google managers as the hub sees them: a readiness flag, the reward
// kind, and operations that say they were called.
template <int Set>
class StandInGoogle : public Component {
public:
    static constexpr const char* kTypeName = Set == 1 ? "GoogleAdsManager" : "GoogleAdsManager1";
    static constexpr const char* kName = Set == 1 ? "google1: " : "google2: ";
    static inline Ref<StandInGoogle> instance;
    bool ready = false;
    std::string RewardType;

    static void reflect(TypeBuilder<StandInGoogle>& t) {
        t.static_field("instance", &instance)
            .field(Set == 1 ? "GoogleInter1" : "GoogleInter2", &StandInGoogle::ready)
            .field("RewardType", &StandInGoogle::RewardType)
            .op("ShowInterstitial", &StandInGoogle::ShowInterstitial)
            .op("RequestInterstitial", &StandInGoogle::RequestInterstitial)
            // A set that has not failed takes the ring's hand-over at once.
            .op("RetryInterstitial", &StandInGoogle::RequestInterstitial)
            .op("RequestRewardBasedVideo", &StandInGoogle::RequestRewardBasedVideo)
            .op("RequestBottomBanner", &StandInGoogle::RequestBottomBanner);
    }
    void awake() override { instance = Ref<StandInGoogle>(this); }
    void ShowInterstitial() { say(std::string(kName) + "ShowInterstitial"); }
    void RequestInterstitial() { say(std::string(kName) + "RequestInterstitial"); }
    void RequestRewardBasedVideo() { say(std::string(kName) + "RequestRewardBasedVideo"); }
    void RequestBottomBanner() { say(std::string(kName) + "RequestBottomBanner"); }
};
using StandInGoogle1 = StandInGoogle<1>;
using StandInGoogle2 = StandInGoogle<2>;

inline RuntimeOptions ads_options(double fps = 60) {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/game/ads/content";
    o.fps = fps;
    o.register_types = [](TypeRegistry& types) {
        types.add<AdManager>();
        types.add<IrsAdManager>();
        register_navigation_types(types);
        types.add<StandInGoogle1>();
        types.add<StandInGoogle2>();
    };
    return o;
}

class AdsTest : public ::testing::Test {
protected:
    explicit AdsTest(double fps = 60) : rt(ads_options(fps)) {
        auto mediation = std::make_unique<FakeMediationSdk>();
        auto google = std::make_unique<GoogleStartProbe>();
        auto push = std::make_unique<FakePushSdk>();
        sdk = mediation.get();
        google_sdk = google.get();
        push_sdk = push.get();
        rt.set_mediation(std::move(mediation));
        rt.set_google_ads(std::move(google));
        rt.set_push(std::move(push));
        rt.scenes().load_build_list(rt.options().content_dir);
    }

    // The hub on an object of its own, with a hidden overlay, as the loading
    // scene carries them; the Google stand-ins beside it.
    AdManager& add_hub(const std::string& ads = "1", const std::string& preload = "true") {
        GameObject& overlay = rt.world().create_object("Overlay");
        overlay.set_active(false);
        AdManager& hub = rt.world().create_object("Ads").add_component<AdManager>();
        hub.OnLoadeAdsObject = ObjectRef(&overlay);
        hub.AdsPerameter = ads;
        hub.PreLoad = preload;
        GameObject& google = rt.world().create_object("Google");
        google.add_component<StandInGoogle1>();
        google.add_component<StandInGoogle2>();
        return hub;
    }
    // Gone by the end of the frame, so the next add_hub starts afresh; the
    // SDK's handlers of the gone managers reach nothing.
    void remove_hub() {
        for (const char* name : {"Ads", "Overlay", "Google"}) rt.world().destroy(*rt.world().find(name));
        rt.run_frames(1);
    }
    void open(int build_index) {
        rt.scenes().load(build_index);
        ASSERT_TRUE(rt.scenes().perform_pending_load());
    }
    bool overlay_shown() const { return rt.world().find("Overlay")->active_self(); }
    IrsAdManager& mediation() const { return *IrsAdManager::Instance; }

    // Log lines since `from` that contain `part`, in order.
    std::vector<std::string> lines(const std::string& part, size_t from = 0) const {
        return log_lines(rt.log(), part, from);
    }
    // What the managers were asked since `from`: the stand-ins' and the SDK's calls.
    std::vector<std::string> asked(size_t from) const {
        std::vector<std::string> out;
        auto& all = rt.log().lines();
        for (size_t i = from; i < all.size(); ++i)
            for (const char* who : {"google1: ", "google2: ", "mediation: "})
                if (all[i].text.rfind(who, 0) == 0) out.push_back(all[i].text);
        return out;
    }
    size_t log_end() const { return rt.log().lines().size(); }

    mutable Runtime rt;
    FakeMediationSdk* sdk = nullptr;
    GoogleStartProbe* google_sdk = nullptr;
    FakePushSdk* push_sdk = nullptr;
};

}  // namespace wrapline::testing
