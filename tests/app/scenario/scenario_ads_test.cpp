// The ad commands of a scenario on the simulated SDKs: a failing `expect ad`,
// and `ad close` or `ad earn` with nothing to act on, print
// "FILE:LINE: expected ..., found ..." and the run goes on.
#include "app/scenario/scenario_ads.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/scenario/scenario_runner.h"

namespace wrapline {
namespace {

// No script is read from this path. It names the text in messages and gives it a folder, so "open
// ads_demo.json" resolves to tests/scenarios/ads_demo.json.
const std::string kScript = WRAPLINE_SOURCE_DIR "/tests/scenarios/ads_test.scn";

struct ScriptRun {
    ScenarioOutcome outcome;
    std::string out;
};

// Plays the text as a script and returns the outcome with what the runner printed. Options are
// built afresh here, so no setting carries over from one run to the next.
ScriptRun run(const std::string& text) {
    ScenarioParseResult parsed = parse_scenario_text(text, kScript);
    EXPECT_TRUE(parsed.ok()) << parsed.error_text();
    // EXPECT_TRUE does not leave the function, so this return keeps the empty scenario from being
    // dereferenced below.
    if (!parsed.ok()) return {};
    std::FILE* out = std::tmpfile();
    RunnerOptions options;
    options.content_dir = WRAPLINE_SOURCE_DIR "/content";
    options.echo_log = false;
    options.out = out;
    ScriptRun r{run_scenario(*parsed.scenario, options), {}};
    // Writing left the file position at the end, so reading needs a rewind first. The temporary
    // file is gone once closed, so its text is copied out before that.
    std::rewind(out);
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) r.out.append(buffer, n);
    std::fclose(out);
    return r;
}

TEST(ScenarioAds, FailingChecksSayWhatWasExpectedAndWhatWasFound) {
    ScriptRun r = run(
        "ads google1.interstitial fill 0.1\n"
        "open ads_demo.json\n"
        "call Ads DemoAds.RequestInterstitial\n"
        "expect ad google1.interstitial loaded\n"      // 4: not yet
        "run 0.1\n"
        "expect ad google1.interstitial shown\n"       // 6: loaded, not shown
        "ad earn\n"                                    // 7: nothing on screen
        "call Ads DemoAds.ShowInterstitial\n"
        "ad earn\n"                                    // 9: an interstitial has no reward
        "expect ad google1.interstitial shown\n"
        "ad close\n"
        "ad close\n"                                   // 12: gone already
        "expect ad mediation.appopen none\n");
    EXPECT_EQ(r.outcome.failed_checks, 5) << r.out;
    EXPECT_EQ(r.outcome.passed_checks, 2) << r.out;
    for (const char* line : {
             "ads_test.scn:4: expected google1.interstitial loaded, found none",
             "ads_test.scn:6: expected google1.interstitial shown, found loaded",
             "ads_test.scn:7: expected a rewarded ad on screen, found none",
             "ads_test.scn:9: expected a rewarded ad on screen, found google1.interstitial",
             "ads_test.scn:12: expected a full-screen ad on screen, found none",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(ScenarioAds, ARewardIsEarnedOncePerShowing) {
    ScriptRun r = run(
        "ads mediation.rewarded fill 0\n"
        "open ads_demo.json\n"
        "call Ads DemoAds.StartMediation\n"
        "frames 1\n"
        "call Ads DemoAds.LoadMediationRewarded\n"
        "frames 1\n"
        "call Ads DemoAds.ShowMediationRewarded\n"
        "ad earn\n"
        "ad earn\n"  // 9
        "frames 1\n"
        "expect field Ads DemoAds.rewards 1\n");
    EXPECT_EQ(r.outcome.failed_checks, 1) << r.out;
    EXPECT_NE(r.out.find("ads_test.scn:9: expected a reward left to earn, found it already earned"), std::string::npos)
        << r.out;
}

TEST(ScenarioAds, ThePluginsAnswerLinesNeedNoPluginInASceneOpenedOnItsOwn) {
    // These lines say how the plugin answers, but the scene is opened directly. They must be
    // neither bad input nor a failed run.
    for (const char* stage : {"config fail\n", "config after 2\n", "config none\n"}) {
        ScriptRun r = run(std::string(stage) + "open ads_demo.json\nframes 2\n");
        EXPECT_FALSE(r.outcome.bad_input) << stage;
        EXPECT_TRUE(r.outcome.passed()) << stage << r.out;
    }
}

}  // namespace
}  // namespace wrapline
