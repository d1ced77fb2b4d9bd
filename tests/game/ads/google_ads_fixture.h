#pragma once
// Both Google managers on one kept object, over the fake SDK, with stand-ins
// for the ad hub (its switches and loading overlay) and the mediation manager,
// and the real Scence_Loader in the navigation build (a level at build index 3).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/fake_google_ad_sdk.h"
#include "game/ads/google_ads_manager.h"
#include "game/ads/google_ads_manager1.h"
#include "engine/runtime.h"
#include "game/navigation/navigation_types.h"
#include "support/log_lines.h"

namespace wrapline::testing {

class StandInHub : public Component {
public:
    static constexpr const char* kTypeName = "AdManager";
    static Ref<StandInHub> instance;
    std::string AdsPerameter;
    std::string PreLoad;
    std::string PostLoad;
    ObjectRef OnLoadeAdsObject;
    static void reflect(TypeBuilder<StandInHub>& t) {
        t.static_field("instance", &instance)
            .field("AdsPerameter", &StandInHub::AdsPerameter)
            .field("PreLoad", &StandInHub::PreLoad)
            .field("PostLoad", &StandInHub::PostLoad)
            .field("OnLoadeAdsObject", &StandInHub::OnLoadeAdsObject);
    }
    void awake() override { instance = Ref<StandInHub>(this); }
};
inline Ref<StandInHub> StandInHub::instance;

// Writes what it is asked into the log, with whether the hub's overlay was
// still up at the time.
class StandInMediation : public Component {
public:
    static constexpr const char* kTypeName = "IrsAdManager";
    static Ref<StandInMediation> Instance;
    static void reflect(TypeBuilder<StandInMediation>& t) {
        t.static_field("Instance", &Instance)
            .op("InterInit", &StandInMediation::InterInit)
            // A source that has not failed takes the ring's hand-over at once.
            .op("RetryInterstitial", &StandInMediation::InterInit)
            .op("BannerInit", &StandInMediation::BannerInit);
    }
    void awake() override { Instance = Ref<StandInMediation>(this); }
    void InterInit() { debug_log("mediation: InterInit" + overlay_state()); }
    void BannerInit() { debug_log("mediation: BannerInit" + overlay_state()); }
    static std::string overlay_state() {
        GameObject* overlay = StandInHub::instance ? StandInHub::instance->OnLoadeAdsObject.get() : nullptr;
        return overlay && overlay->active_self() ? ", overlay shown" : ", overlay hidden";
    }
};
inline Ref<StandInMediation> StandInMediation::Instance;

inline RuntimeOptions google_ads_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/game/navigation/content";
    o.register_types = [](TypeRegistry& types) {
        register_navigation_types(types);
        types.add<GoogleAdsManager>();
        types.add<GoogleAdsManager1>();
        types.add<StandInHub>();
        types.add<StandInMediation>();
    };
    return o;
}

class GoogleAdsTest : public ::testing::Test {
protected:
    static constexpr int kLevel = 3;

    GoogleAdsTest() {
        auto fake = std::make_unique<FakeGoogleAdSdk>();
        sdk = fake.get();
        rt.set_google_ads(std::move(fake));
        rt.scenes().load_build_list(rt.options().content_dir);
        rt.scenes().load(kLevel);
        rt.scenes().perform_pending_load();

        GameObject& overlay = keep(rt.world().create_object("Overlay"));
        overlay.set_active(false);
        GameObject& hub_object = keep(rt.world().create_object("Hub"));
        hub_object.add_component<StandInHub>().OnLoadeAdsObject = ObjectRef(&overlay);
        hub_object.add_component<StandInMediation>();
        GameObject& ads = keep(rt.world().create_object("Ads"));
        ads.add_component<GoogleAdsManager>();
        ads.add_component<GoogleAdsManager1>();
        set_units();
        rt.frame();  // start
        sdk->calls.clear();
    }

    GameObject& keep(GameObject& o) {
        rt.world().keep_alive(o);
        return o;
    }
    GoogleAdsManager& first() const { return *GoogleAdsManager::instance; }
    GoogleAdsManager1& second() const { return *GoogleAdsManager1::instance; }
    StandInHub& hub() const { return *StandInHub::instance; }
    GameObject& overlay() const { return *rt.world().find("Overlay"); }
    int scene() const { return rt.scenes().active_index(); }

    void set_switches(const std::string& ads_perameter, const std::string& pre_load = "",
                      const std::string& post_load = "") const {
        hub().AdsPerameter = ads_perameter;
        hub().PreLoad = pre_load;
        hub().PostLoad = post_load;
    }
    // What the loading scene would hand over; "g1-..." for the first set, "g2-..." for the second.
    void set_units() const {
        first().BannerId1 = "g1-banner";
        first().InterId1 = "g1-inter";
        first().RewardId1 = "g1-rewarded";
        first().CenretBannerId = "g1-rect";
        first().AD_UNIT_ID = "g1-appopen";
        second().BannerId2 = "g2-banner";
        second().InterId2 = "g2-inter";
        second().RewardId2 = "g2-rewarded";
        second().CenretBannerId2 = "g2-rect";
        second().AD_UNIT_ID2 = "g2-appopen";
    }

    // Log lines since `from` that contain `part`, in order.
    std::vector<std::string> lines(const std::string& part, size_t from = 0) const {
        return log_lines(rt.log(), part, from);
    }
    // Whole lines since `from` that equal one of `texts`, in order.
    std::vector<std::string> exact(std::initializer_list<const char*> texts, size_t from = 0) const {
        std::vector<std::string> out;
        auto& all = rt.log().lines();
        for (size_t i = from; i < all.size(); ++i)
            for (const char* t : texts)
                if (all[i].text == t) out.push_back(t);
        return out;
    }
    size_t log_end() const { return rt.log().lines().size(); }

    mutable Runtime rt{google_ads_options()};
    FakeGoogleAdSdk* sdk = nullptr;
};

}  // namespace wrapline::testing
