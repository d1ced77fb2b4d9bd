// Every runtime the app makes gets the simulated SDKs from one place: the
// unit sets from the configuration in use, the loads from the script or the
// profile, and a screen whose full-screen ads end as the mode says.
#include "app/scenario/sdk_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime.h"
#include "platform/simulated_ads/ad_screen.h"
#include "platform/simulated_ads/ads_profile.h"
#include "platform/simulated_ads/simulated_google_ads.h"
#include "platform/simulated_ads/simulated_mediation.h"
#include "platform/simulated_ads/simulated_push.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// Equips a runtime with the simulated SDKs from a setup and files in a temporary content folder,
// then looks at the result through the SDKs, the ad screen and the log. The files have to be
// written before the runtime is made, since equipping it is what turns them into unit sets,
// timings and warnings. A test that needs a different setup makes a new runtime rather than
// changing the one it has.
class SdkSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process get the same name, so the removal in TearDown is what stops one test's files
        // from reaching the next.
        dir = fs::temp_directory_path() / ("wrapline-sdk-setup-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a runtime looks for it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::unique_ptr<Runtime> runtime(const SdkSetup& setup) {
        RuntimeOptions o;
        o.content_dir = dir.string();
        auto rt = std::make_unique<Runtime>(o);
        equip_with_sdks(*rt, setup);
        return rt;
    }
    std::vector<std::string> warnings(Runtime& rt) {
        std::vector<std::string> out;
        for (const LogLine& line : rt.log().lines())
            if (line.level == LogLevel::Warning) out.push_back(line.text);
        return out;
    }

    fs::path dir;
};

TEST_F(SdkSetupTest, EveryModeGetsTheSimulatedSdksAndAScreenThatEndsAdsItsOwnWay) {
    write("ads-profile.json", R"({"full_screen": {"reward_countdown_seconds": 3, "headless_close_seconds": 7}})");
    // One profile holds both numbers, and the mode picks which applies: a window takes the
    // countdown of 3, headless takes the close after 7, and a scenario takes neither.
    struct Case { SdkMode mode; std::optional<double> countdown, close_after; } cases[] = {
        {SdkMode::Scenario, std::nullopt, std::nullopt},
        {SdkMode::Window, 3.0, std::nullopt},
        {SdkMode::Headless, std::nullopt, 7.0},
    };
    for (const Case& c : cases) {
        SdkSetup setup;
        setup.mode = c.mode;
        auto rt = runtime(setup);
        // A cast of a pointer gives null when the type is another one, so a wrong SDK is a failed
        // check here and not an exception.
        EXPECT_NE(dynamic_cast<SimulatedGoogleAdSdk*>(&rt->google_ads()), nullptr);
        EXPECT_NE(dynamic_cast<SimulatedMediationSdk*>(&rt->mediation()), nullptr);
        EXPECT_NE(dynamic_cast<SimulatedPushSdk*>(&rt->push()), nullptr);
        AdScreen* screen = ad_screen_of(*rt);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->timing().reward_countdown, c.countdown) << int(c.mode);
        EXPECT_EQ(screen->timing().close_after, c.close_after) << int(c.mode);
    }
}

TEST_F(SdkSetupTest, TheSecondUnitSetComesFromTheConfigurationInUseAndItsLines) {
    write("remote-config.json", R"({"GoogleInter2": "file-inter2", "GoogleBanner2": "file-banner2"})");
    SdkSetup setup;
    // This line stands against the file's GoogleBanner2: line-banner2 joins the second set in
    // place of file-banner2, while GoogleInter2 keeps its value from the file.
    setup.config = {{10, "line-banner2", {}}};
    auto rt = runtime(setup);
    auto& google = dynamic_cast<SimulatedGoogleAdSdk&>(rt->google_ads());
    EXPECT_EQ(google.network_of("file-inter2"), AdNetwork::Google2);
    EXPECT_EQ(google.network_of("line-banner2"), AdNetwork::Google2);
    // A unit id that is not in the second set counts as Google1, so an id that was replaced falls
    // back to it.
    EXPECT_EQ(google.network_of("file-banner2"), AdNetwork::Google1);  // the line went over it

    // The key counts in exactly this spelling.
    write("other.json", R"({"GoogleRewad2": "other-reward2"})");
    setup.config_file = (dir / "other.json").string();
    // The old runtime goes before the new one is made, and `google` refers into it, so that
    // reference must not be used from here on.
    rt.reset();
    rt = runtime(setup);
    auto& other = dynamic_cast<SimulatedGoogleAdSdk&>(rt->google_ads());
    EXPECT_EQ(other.network_of("other-reward2"), AdNetwork::Google2);
    // The named file takes the place of remote-config.json and is not merged with it, so
    // file-inter2 is no longer in the second set.
    EXPECT_EQ(other.network_of("file-inter2"), AdNetwork::Google1);
}

TEST_F(SdkSetupTest, ABrokenProfileIsOneLineAndPlayGoesOnWithTheBuiltInOne) {
    write("ads-profile.json", R"({"load": {"fill_seconds": "soon"}})");
    // With this file present, the profile's warning is the only one, and the whole list can be
    // compared.
    write("remote-config.json", "{}");
    SdkSetup setup;
    // Headless is the mode that takes its close time from the profile, so the built-in value can
    // be seen on the screen.
    setup.mode = SdkMode::Headless;
    auto rt = runtime(setup);
    EXPECT_EQ(warnings(*rt), (std::vector<std::string>{
                                 "ads profile: " + (dir / "ads-profile.json").string() +
                                 ": load.fill_seconds: expected a number from 0 to 3600; using the built-in one"}));
    EXPECT_EQ(ad_screen_of(*rt)->timing().close_after, AdsProfile().headless_close);
}

TEST_F(SdkSetupTest, AScenarioSaysNothingOfFilesItsContentDoesNotHavePlayDoes) {
    auto rt = runtime(SdkSetup{});
    EXPECT_TRUE(warnings(*rt).empty());
    rt.reset();
    SdkSetup play;
    play.mode = SdkMode::Window;
    rt = runtime(play);
    EXPECT_EQ(warnings(*rt).size(), 2u);  // no profile, no remote configuration
}

TEST_F(SdkSetupTest, AScenarioLoadsByItsLinesAndPlayByTheProfile) {
    // A chance of 0 rules out a random miss, so the profile's answer is a fill after 0.5 seconds
    // each time.
    write("ads-profile.json", R"({"load": {"fill_seconds": 0.5, "no_fill_chance": 0}})");
    const AdKey inter{AdNetwork::Google1, AdFormat::Interstitial};
    for (SdkMode mode : {SdkMode::Scenario, SdkMode::Headless}) {
        SdkSetup setup;
        setup.mode = mode;
        // Both modes get this line with its fill after 0.1 seconds, but headless play goes by the
        // profile all the same.
        setup.ads[inter] = {AdBehaviour{{AdAnswer::Kind::Fill, 0.1}, {}}};
        auto rt = runtime(setup);
        GoogleAdSdk& sdk = rt->google_ads();
        AdObject ad = sdk.create_interstitial("x");
        sdk.load(ad);
        // At 0.2 seconds the scripted fill of 0.1 has come and the profile's 0.5 has not, which
        // tells the two sources apart.
        rt->run_seconds(0.2);
        EXPECT_EQ(sdk.is_loaded(ad), mode == SdkMode::Scenario);
        // The time adds up to 0.6 seconds, past both fills, so the ad is loaded in either mode.
        rt->run_seconds(0.4);
        EXPECT_TRUE(sdk.is_loaded(ad));
    }
}

}  // namespace
}  // namespace wrapline
