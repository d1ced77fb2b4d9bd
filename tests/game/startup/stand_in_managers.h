/*
 * Gives startup tests a loading screen with three fake ad managers whose effects can be read back.
 * startup_options() registers the types and empties the shared call list, a Runtime is built from
 * those options, and StartupScene then puts the components into its world. Each manager publishes
 * itself through a static instance when it awakes and exposes its fields and operations by name
 * through reflect(). Code under test can therefore fill fields, which start from known marker
 * values, and call operations, which do nothing but append their name to manager_calls().
 */
#pragma once
// Small stand-ins of the ad managers the loading screen reaches by name: the
// fields the remote configuration fills, the flags the screen reads, and the
// operations it calls, recorded in order.

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "game/startup/loading_scene.h"
#include "support/test_components.h"

namespace wrapline::testing {

// "AdManager.ConfirmInter", in call order.
inline std::vector<std::string>& manager_calls() {
    // A static local of an inline function is one object for the whole program, so managers and
    // tests in different source files see the same list. It outlives each Runtime, which is why
    // startup_options() empties it.
    static std::vector<std::string> calls;
    return calls;
}

// Every text field starts as "before", so a field the record wrote shows.
inline const std::string kBefore = "before";

// The names given in reflect() are what a lookup by name finds, so their spelling has to stay as
// it is, "BigNAtive" and "NtiveKey1" included. A member renamed in C++ alone changes nothing for
// such a lookup; a changed string does.
class StandInHub : public Component {
public:
    static constexpr const char* kTypeName = "AdManager";
    static Ref<StandInHub> instance;
    std::string appKey = kBefore;
    std::string ZovilId = kBefore;
    std::string BgBignative = kBefore;
    std::string Pagenumber = kBefore;
    std::string Pagenumber2 = kBefore;
    std::string PreLoad = kBefore;
    std::string PostLoad = kBefore;
    std::string BigNAtive = kBefore;
    std::string AdsPerameter = kBefore;
    std::string PrivacyPolicy = kBefore;
    std::string RewardsPanel = kBefore;
    std::string SkinPanel = kBefore;
    std::string SpinAndWin = kBefore;
    std::string UltimateOffer = kBefore;
    std::string NtiveKey1 = kBefore;
    // The two numbers start at 99 for the same purpose as kBefore: a value written by the record,
    // 0 included, can be told from one left alone.
    float timer = 99;
    float intervalTime = 99;

    static void reflect(TypeBuilder<StandInHub>& t) {
        t.static_field("instance", &instance)
            .field("appKey", &StandInHub::appKey)
            .field("ZovilId", &StandInHub::ZovilId)
            .field("BgBignative", &StandInHub::BgBignative)
            .field("Pagenumber", &StandInHub::Pagenumber)
            .field("Pagenumber2", &StandInHub::Pagenumber2)
            .field("PreLoad", &StandInHub::PreLoad)
            .field("PostLoad", &StandInHub::PostLoad)
            .field("BigNAtive", &StandInHub::BigNAtive)
            .field("AdsPerameter", &StandInHub::AdsPerameter)
            .field("PrivacyPolicy", &StandInHub::PrivacyPolicy)
            .field("RewardsPanel", &StandInHub::RewardsPanel)
            .field("SkinPanel", &StandInHub::SkinPanel)
            .field("SpinAndWin", &StandInHub::SpinAndWin)
            .field("UltimateOffer", &StandInHub::UltimateOffer)
            .field("NtiveKey1", &StandInHub::NtiveKey1)
            .field("timer", &StandInHub::timer)
            .field("intervalTime", &StandInHub::intervalTime)
            .op("InvokeSdkAction", &StandInHub::InvokeSdkAction)
            .op("ConfirmInter", &StandInHub::ConfirmInter);
    }
    void awake() override {
        // The first manager to awake keeps the place; one that awakes while instance is set does
        // not take it over.
        if (!instance) instance = Ref<StandInHub>(this);
    }
    void InvokeSdkAction() { manager_calls().push_back("AdManager.InvokeSdkAction"); }
    void ConfirmInter() { manager_calls().push_back("AdManager.ConfirmInter"); }
};
// Being inline, the definition may stand in a header that several test files include, and they
// still share one instance.
inline Ref<StandInHub> StandInHub::instance;

class StandInGoogle1 : public Component {
public:
    static constexpr const char* kTypeName = "GoogleAdsManager";
    static Ref<StandInGoogle1> instance;
    std::string BannerId1 = kBefore;
    std::string InterId1 = kBefore;
    std::string RewardId1 = kBefore;
    std::string AD_UNIT_ID = kBefore;
    std::string CenretBannerId = kBefore;
    std::string Check = kBefore;
    // This flag has no marker value: it starts false, so only a change to true can be seen.
    bool GoogleInter1 = false;

    static void reflect(TypeBuilder<StandInGoogle1>& t) {
        t.static_field("instance", &instance)
            .field("BannerId1", &StandInGoogle1::BannerId1)
            .field("InterId1", &StandInGoogle1::InterId1)
            .field("RewardId1", &StandInGoogle1::RewardId1)
            .field("AD_UNIT_ID", &StandInGoogle1::AD_UNIT_ID)
            .field("CenretBannerId", &StandInGoogle1::CenretBannerId)
            .field("Check", &StandInGoogle1::Check)
            .field("GoogleInter1", &StandInGoogle1::GoogleInter1)
            .op("InvokId", &StandInGoogle1::InvokId)
            .op("LoadAppOpenAd", &StandInGoogle1::LoadAppOpenAd);
    }
    void awake() override {
        if (!instance) instance = Ref<StandInGoogle1>(this);
    }
    // Both operations only note the call. No ad is loaded, so a test judges them by their place in
    // manager_calls() among the other managers' entries.
    void InvokId() { manager_calls().push_back("GoogleAdsManager.InvokId"); }
    void LoadAppOpenAd() { manager_calls().push_back("GoogleAdsManager.LoadAppOpenAd"); }
};
inline Ref<StandInGoogle1> StandInGoogle1::instance;

// This manager has fields but no operations, so it never adds a line to manager_calls(); its part
// shows only in its texts and its instance.
class StandInGoogle2 : public Component {
public:
    static constexpr const char* kTypeName = "GoogleAdsManager1";
    static Ref<StandInGoogle2> instance;
    std::string BannerId2 = kBefore;
    std::string InterId2 = kBefore;
    std::string RewardId2 = kBefore;
    std::string AD_UNIT_ID2 = kBefore;
    std::string CenretBannerId2 = kBefore;

    static void reflect(TypeBuilder<StandInGoogle2>& t) {
        t.static_field("instance", &instance)
            .field("BannerId2", &StandInGoogle2::BannerId2)
            .field("InterId2", &StandInGoogle2::InterId2)
            .field("RewardId2", &StandInGoogle2::RewardId2)
            .field("AD_UNIT_ID2", &StandInGoogle2::AD_UNIT_ID2)
            .field("CenretBannerId2", &StandInGoogle2::CenretBannerId2);
    }
    void awake() override {
        if (!instance) instance = Ref<StandInGoogle2>(this);
    }
};
inline Ref<StandInGoogle2> StandInGoogle2::instance;

// Call this once before building each Runtime. Calling it again in the middle of a test would wipe
// the calls recorded so far.
inline RuntimeOptions startup_options() {
    RuntimeOptions o = test_options();
    o.register_types = [](TypeRegistry& types) {
        types.add<LoadingScene>();
        types.add<StandInHub>();
        types.add<StandInGoogle1>();
        types.add<StandInGoogle2>();
    };
    // The list still holds what an earlier test in the same process recorded, and without this a
    // check of the whole list would see those entries too.
    manager_calls().clear();
    return o;
}

// The loading screen with the three managers beside it, as the loading scene has them.
struct StartupScene {
    // Members are initialised in the order they are declared, and google2 is added to google1's
    // object, so google1 has to stay declared before it. The two Google managers thus share one
    // object while the screen and the hub have their own. The struct holds references only; the
    // components belong to the world of rt, which must outlive it.
    explicit StartupScene(Runtime& rt)
        : screen(rt.world().create_object("Loading").add_component<LoadingScene>()),
          hub(rt.world().create_object("AdManager").add_component<StandInHub>()),
          google1(rt.world().create_object("GoogleAdsManager").add_component<StandInGoogle1>()),
          google2(google1.object().add_component<StandInGoogle2>()) {}
    LoadingScene& screen;
    StandInHub& hub;
    StandInGoogle1& google1;
    StandInGoogle2& google2;
};

}  // namespace wrapline::testing
