// Both Google managers: the fields they list, the singleton, the SDK set-up
// of the first set, InvokId, and handlers that do not outlive their manager.
#include "game/ads/google_ads_fixture.h"

namespace wrapline::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Keeps the order of type.fields, so comparing the result with ElementsAre catches a field that
// was added, dropped or moved as well as a renamed one.
std::vector<std::string> field_names(const TypeInfo& type) {
    std::vector<std::string> names;
    for (auto& f : type.fields) names.push_back(f.name);
    return names;
}

TEST_F(GoogleAdsTest, FieldsAreListedInDeclaredOrder) {
    const TypeInfo& one = *rt.types().find("GoogleAdsManager");
    EXPECT_THAT(field_names(one),
                ElementsAre("interstitial", "bannerAd", "rewardBasedVideo", "Bannerbottom", "BigBannerBotom",
                            "RewardType", "BannerId1", "InterId1", "RewardId1", "CenretBannerId", "Check", "Okkkk",
                            "GoogleInter1", "sem", "AD_UNIT_ID", "ad", "isShowingAd"));
    // The second set has neither BigBannerBotom nor Check, and its unit ids end in 2, so the two
    // types cannot share one expected list.
    const TypeInfo& two = *rt.types().find("GoogleAdsManager1");
    EXPECT_THAT(field_names(two),
                ElementsAre("interstitial", "bannerAd", "rewardBasedVideo", "Bannerbottom", "RewardType", "BannerId2",
                            "InterId2", "RewardId2", "CenretBannerId2", "Okkkk", "GoogleInter2", "sem", "AD_UNIT_ID2",
                            "ad", "isShowingAd"));
    for (const TypeInfo* type : {&one, &two}) {
        SCOPED_TRACE(type->name);
        // The singleton is registered as a static field and is therefore absent from both lists
        // above, so it needs a lookup of its own.
        ASSERT_NE(type->static_field("instance"), nullptr);
        // SDK handles come from the runtime, never from a scene.
        for (const char* handle : {"interstitial", "bannerAd", "rewardBasedVideo", "Bannerbottom", "ad"})
            EXPECT_FALSE(type->field(handle)->scene_settable) << handle;
        // The unit ids are what a scene (and later the remote configuration) fills in.
        EXPECT_TRUE(type->field("RewardType")->scene_settable);
    }
    EXPECT_TRUE(one.field("Check")->scene_settable);
    EXPECT_FALSE(one.field("BigBannerBotom")->scene_settable);
}

// Reflection hands a handle out as a plain int. The interstitial was just requested and must carry
// the id the fake gave it, while ad, which this test leaves alone, must read 0.
TEST_F(GoogleAdsTest, HandlesReadAsTheSdkObjectId) {
    first().RequestInterstitial();
    const FieldInfo* f = first().type().field("interstitial");
    EXPECT_EQ(std::get<int>(f->get(first())), int(sdk->last("interstitial").id));
    EXPECT_EQ(std::get<int>(first().type().field("ad")->get(first())), 0);
}

TEST_F(GoogleAdsTest, OperationsAreReachableByName) {
    for (const char* type : {"GoogleAdsManager", "GoogleAdsManager1"})
        for (const char* op : {"InvokId", "RequestBottomBanner", "RequestRectengleBanner", "HideRectengleBanner",
                               "DestroyBanner", "RequestInterstitial", "ShowInterstitial", "RequestRewardBasedVideo",
                               "ShowRewardBasedVideo", "LoadAppOpenAd", "ShowAdIfAvailable"})
            EXPECT_NE(rt.types().find(type)->operation(op), nullptr) << type << "." << op;
    // Only the first set has the second, bottom rectangle. Looking up an operation a type does not
    // have gives nullptr, which is what the second check relies on.
    for (const char* op : {"RequestRectengleBannerBotom", "HideRectengleBannerBottom", "DestroyBannerBottom"}) {
        EXPECT_NE(rt.types().find("GoogleAdsManager")->operation(op), nullptr) << op;
        EXPECT_EQ(rt.types().find("GoogleAdsManager1")->operation(op), nullptr) << op;
    }
    // The extra 1 selects the form that takes one argument. It must be Text because the reward
    // kind is passed as a string, as in ShowRewardBasedVideo("SkipLevel").
    EXPECT_EQ(rt.types().find("GoogleAdsManager1")->operation("ShowRewardBasedVideo", 1)->arg, FieldKind::Text);
}

// The fixture has already written unit ids into its own managers, so the defaults are read from
// fresh components. These are duplicates of live singletons and are marked for destruction, but
// they can still be read because no frame runs before the loop ends.
TEST_F(GoogleAdsTest, ANewManagerHasNullTextsAndHandlesClearFlagsAndNoFailures) {
    GameObject& copy = rt.world().create_object("Copy");
    const Component* managers[] = {&copy.add_component<GoogleAdsManager>(), &copy.add_component<GoogleAdsManager1>()};
    for (const Component* m : managers) {
        for (const FieldInfo& f : m->type().fields) {
            FieldValue v = f.get(*m);
            SCOPED_TRACE(m->type().name + "." + f.name);
            if (auto* s = std::get_if<std::string>(&v)) {
                EXPECT_EQ(*s, "");
            } else if (auto* b = std::get_if<bool>(&v)) {
                EXPECT_FALSE(*b);
            } else {
                // Anything that is neither text nor flag has to be an int here, such as a handle
                // or the failure count. std::get throws for another kind, so a field of a new type
                // needs its own branch.
                EXPECT_EQ(std::get<int>(v), 0);
            }
        }
    }
}

// Each duplicate sits on its own object, so one manager's check cannot hide that the other's did
// nothing. The mark is set as soon as the component is added, and the objects are gone from the
// world after the next frame.
TEST_F(GoogleAdsTest, ALaterCopyDestroysItsOwnObjectAndLeavesTheSingleton) {
    GoogleAdsManager* held_one = &first();
    GoogleAdsManager1* held_two = &second();
    GameObject& copy = rt.world().create_object("Copy");
    copy.add_component<GoogleAdsManager>();
    GameObject& copy1 = rt.world().create_object("Copy1");
    copy1.add_component<GoogleAdsManager1>();
    EXPECT_TRUE(copy.is_destroy_pending());
    EXPECT_TRUE(copy1.is_destroy_pending());
    rt.frame();
    EXPECT_EQ(rt.world().find("Copy"), nullptr);
    EXPECT_EQ(rt.world().find("Copy1"), nullptr);
    EXPECT_EQ(GoogleAdsManager::instance.get(), held_one);
    EXPECT_EQ(GoogleAdsManager1::instance.get(), held_two);
    // The copy never started: the SDK was set up once.
    EXPECT_EQ(sdk->initialisations, 1);
}

// No frame runs between destroying the old object and adding the new managers, so a singleton that
// is merely pending destruction must already give way. Okkkk is raised on the old manager to show
// that its state does not pass to the new one.
TEST_F(GoogleAdsTest, ADestroyedSingletonCountsAsAbsent) {
    first().Okkkk = true;
    rt.world().destroy(*rt.world().find("Ads"));
    GameObject& next = keep(rt.world().create_object("Next"));
    auto& one = next.add_component<GoogleAdsManager>();
    auto& two = next.add_component<GoogleAdsManager1>();
    EXPECT_FALSE(next.is_destroy_pending());
    EXPECT_EQ(GoogleAdsManager::instance.get(), &one);
    EXPECT_EQ(GoogleAdsManager1::instance.get(), &two);
    EXPECT_FALSE(one.Okkkk);
}

// The fixture clears only sdk->calls after its first frame; configurations and initialisations
// keep their history, which is why the set-up can be checked here. The empty calls at the end
// cover the three later frames.
TEST_F(GoogleAdsTest, OnlyTheFirstSetSetsTheSdkUpOnce) {
    // The fixture's first frame ran both starts.
    ASSERT_EQ(sdk->configurations.size(), 1u);
    EXPECT_TRUE(sdk->configurations[0].child_directed);
    EXPECT_EQ(sdk->configurations[0].max_ad_content_rating, "G");
    EXPECT_EQ(sdk->initialisations, 1);
    rt.run_frames(3);
    EXPECT_EQ(sdk->initialisations, 1);
    EXPECT_TRUE(sdk->calls.empty());
}

// The two switches act independently: AdsPerameter "1" or "2" starts the banner, and PreLoad
// starts the interstitial only when it is exactly "true". So "3" with "true" gives just the
// interstitial, and "1" with "True" just the banner.
TEST_F(GoogleAdsTest, InvokIdStartsTheBottomBannerAndThePreloadedInterstitialAsTheSwitchesSay) {
    struct Case {
        const char* ads_perameter;
        const char* pre_load;
        bool banner;
        bool interstitial;
    };
    const Case cases[] = {
        {"1", "true", true, true}, {"2", "false", true, false}, {"3", "true", false, true},
        {"5", "", false, false},   {"", "true", false, true},   {"1", "True", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ads_perameter) + " / " + c.pre_load);
        set_switches(c.ads_perameter, c.pre_load);
        sdk->calls.clear();
        first().InvokId();
        std::vector<std::string> expected;
        if (c.banner) expected.push_back("g1-banner");
        if (c.interstitial) expected.push_back("g1-inter");
        std::vector<std::string> created;
        // Keeps the calls that begin with "create" and cuts each down to the text after its last
        // space, the unit id. Other calls are ignored, and the order is kept, so the banner must
        // come before the interstitial.
        for (auto& call : sdk->calls)
            if (call.rfind("create", 0) == 0) created.push_back(call.substr(call.rfind(' ') + 1));
        EXPECT_THAT(created, ElementsAreArray(expected));
    }
}

// These switches would make the first set start both ads, so the empty call list shows that the
// second set does not act on them.
TEST_F(GoogleAdsTest, TheSecondSetsInvokIdOnlyWritesItsLine) {
    set_switches("1", "true");
    const size_t mark = log_end();
    second().InvokId();
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_EQ(log_end(), mark + 1);
}

// A failed read must not stop InvokId: AdsPerameter and PreLoad each leave a log line, so the
// second is still read after the first has failed. Neither then matches a value that starts an ad.
TEST_F(GoogleAdsTest, WithoutTheHubTheSwitchesMatchNothingAndTheLogSaysWhy) {
    rt.world().destroy(*rt.world().find("Hub"));
    rt.frame();
    first().InvokId();
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_EQ(lines("Cannot read AdManager.instance.AdsPerameter: AdManager.instance is destroyed").size(), 1u);
    EXPECT_EQ(lines("Cannot read AdManager.instance.PreLoad").size(), 1u);
}

// Every check at the end would fail if a handler still ran. With PostLoad "true" a load would show
// the interstitial and hide the overlay, and a failed rewarded load would request another ad. The
// handles are copied first because first() cannot be used once the manager is destroyed.
TEST_F(GoogleAdsTest, EventsOfAGoneManagerReachNothing) {
    set_switches("1", "true", "true");
    first().RequestInterstitial();
    first().RequestRewardBasedVideo();
    const AdObject inter = sdk->last("interstitial");
    const AdObject rewarded = sdk->last("rewarded");
    overlay().set_active(true);
    rt.world().destroy(*rt.world().find("Ads"));
    // Before the end of the frame the manager is as good as gone.
    sdk->fill(inter);
    // Finishes the destruction, so the rewarded events below meet a manager that is really gone,
    // while the fill above met one that was only pending.
    rt.frame();
    sdk->fail(rewarded);
    sdk->fire(rewarded, GoogleAdEvent::EarnedReward);
    rt.frame();
    EXPECT_TRUE(overlay().active_self());
    EXPECT_EQ(sdk->ads[inter.id].shows, 0);
    EXPECT_EQ(sdk->created("rewarded").size(), 1u);
    EXPECT_TRUE(lines("HandleAdLoaded event received").empty());
}

}  // namespace
}  // namespace wrapline::testing
