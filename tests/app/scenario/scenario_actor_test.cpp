/*
 * Checks that a step lasting many frames can be cut short by a predicate handed to the actor.
 * frames_run starts a session, performs the press, notes the frame counter and then performs the
 * step under test, so the difference counts that step's frames alone. Both step kinds go through
 * the same test, once without the predicate and once with it.
 */
#include "app/scenario/scenario_actor.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/scenario/scenario_session.h"
#include "engine/runtime.h"

namespace wrapline {
namespace {

struct StepCase {
    const char* name;
    const char* step;  // of ten frames
};

class EndFramesWhen : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override { quiet_ = std::fopen("/dev/null", "w"); }
    void TearDown() override { std::fclose(quiet_); }

    // Frames the step ran, with `decided` saying yes from its third frame or never.
    int frames_run(bool stop_at_third) {
        // The open line is the start, not a step, so steps[0] is the press and steps[1] the step
        // under test.
        const std::string script = std::string("open 6\npress Hand\n") + GetParam().step + "\n";
        ScenarioParseResult parsed = parse_scenario_text(script, "steps.scn");
        EXPECT_TRUE(parsed.ok()) << parsed.error_text();
        RunnerOptions options;
        options.content_dir = WRAPLINE_SOURCE_DIR "/content";
        options.echo_log = false;
        options.out = quiet_;
        options.in_memory = true;
        ScenarioSession session(*parsed.scenario, options);
        EXPECT_TRUE(session.started());
        Runtime& rt = session.runtime();
        ScenarioActor& actor = session.actor();
        EXPECT_TRUE(actor.act(parsed.scenario->steps[0]));
        const int64_t start = rt.time().frame;
        // The predicate captures locals by reference, so it is good only while this function runs,
        // as is the session that holds the actor.
        if (stop_at_third) actor.end_frames_when([&] { return rt.time().frame - start >= 3; });
        EXPECT_TRUE(actor.act(parsed.scenario->steps[1]));
        return int(rt.time().frame - start);
    }
    std::FILE* quiet_ = nullptr;
};

TEST_P(EndFramesWhen, AStepOfManyFramesEndsInTheFrameTheOutcomeIsKnown) {
    EXPECT_EQ(frames_run(false), 10);
    EXPECT_EQ(frames_run(true), 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, EndFramesWhen,
                         ::testing::Values(StepCase{"frames", "frames 10"}, StepCase{"drag", "drag 1 1 10"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wrapline
