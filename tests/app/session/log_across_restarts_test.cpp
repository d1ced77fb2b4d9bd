// What the log holds over many level restarts: a scenario keeps only the
// lines a later check may read, and the black box reads on when older lines
// have gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session/black_box.h"
#include "app/scenario/scenario_runner.h"
#include "app/session/session_recording.h"
#include "engine/core/log.h"
#include "engine/runtime.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 30;

// Level 4 lost on the spikes by the straight drag, then restarted from the
// lose panel; each loss writes "ConfirmInter skipped" once.
std::string rounds(int n) {
    // A round starts with the hand free to press and ends with the level restarted, so rounds can
    // be joined end to end in any number.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "press Hand\ndrag 1.5 3.4 20\nrelease\nrun 1.6\n"
             "click Canvas/LosePanel/Restart\nrun 0.3\n";
    return s;
}

// The two counts differ by the lines the log has let go: line_count goes on counting them, while
// lines() holds only what is left.
struct Kept {
    ScenarioOutcome outcome;
    size_t kept = 0;     // lines the log held at the end
    size_t written = 0;  // lines written in all
};

class LogAcrossRestarts : public ::testing::Test {
protected:
    Kept run(const std::string& script) {
        ScenarioParseResult parsed = parse_scenario_text(script, "restarts.scn");
        EXPECT_TRUE(parsed.ok()) << parsed.error_text();
        if (!parsed.ok()) return {};
        Kept k;
        options.content_dir = WRAPLINE_SOURCE_DIR "/content";
        options.data_dir = data.path().string();
        options.echo_log = false;
        options.out = out;
        // Both counts are read while the run's Runtime can still be reached, just before the run
        // is over.
        options.on_finish = [&k](Runtime& rt) {
            k.kept = rt.log().lines().size();
            k.written = rt.log().line_count();
        };
        k.outcome = run_scenario(*parsed.scenario, options);
        return k;
    }
    void TearDown() override { std::fclose(out); }

    // Folder, output file and options last for a whole test, so a test can set an option before
    // run() and several runs can share the output file. It is closed in TearDown, after the last
    // of them.
    testing::TempDataFolder data;
    std::FILE* out = std::tmpfile();
    RunnerOptions options;
};

TEST_F(LogAcrossRestarts, AScriptWithoutLogChecksHoldsNoLogOfItsRestarts) {
    Kept k = run("open 6\nrun 0.1\n" + rounds(kRounds) + "expect scene 6\n");
    EXPECT_TRUE(k.outcome.passed());
    // Thirty rounds write at least 60 lines, two a round, so a log that kept them all would be far
    // over the limit of 4 below.
    EXPECT_GE(k.written, size_t(2 * kRounds));
    EXPECT_LE(k.kept, 4u);
}

TEST_F(LogAcrossRestarts, LogChecksStillSeeEveryLineSinceTheirCursor) {
    struct Case {
        const char* name;
        std::string script;
        bool bounded;  // the checks leave nothing to keep between rounds
    };
    const std::string start = "open 6\nrun 0.1\n";
    // The mark falls after 15 of the 30 rounds, so the count after it must be 15. A result of 30
    // would mean that the mark was passed over.
    const int half = kRounds / 2;
    std::string each_round = start;
    // Each check moves the cursor past the line it found, so the next one needs a line from its
    // own round. The closing nolog then shows that no round wrote a second one.
    for (int i = 0; i < kRounds; ++i) each_round += rounds(1) + "expect log \"ConfirmInter skipped\"\n";
    each_round += "expect nolog \"ConfirmInter skipped\"\nexpect scene 6\n";
    const Case cases[] = {
        {"a count over the whole run, never marked",
         start + rounds(kRounds) + "expect count \"ConfirmInter skipped\" " + std::to_string(kRounds) + "\n", false},
        {"a count since a mark half-way",
         start + rounds(half) + "mark\n" + rounds(half) + "expect count \"ConfirmInter skipped\" " +
             std::to_string(half) + "\n",
         false},
        {"expect log after each round moves the cursor on", each_round, true},
    };
    for (const Case& c : cases) {
        Kept k = run(c.script);
        EXPECT_TRUE(k.outcome.passed()) << c.name;
        EXPECT_GE(k.written, size_t(2 * kRounds)) << c.name;
        // The two counting cases get no upper limit, because their last check still needs lines
        // from far back.
        if (c.bounded) {
            EXPECT_LE(k.kept, 8u) << c.name;
        }
    }
}

TEST_F(LogAcrossRestarts, KeepLogKeepsEveryLineForTheFinish) {
    options.keep_log = true;
    Kept k = run("open 6\nrun 0.1\n" + rounds(3));
    EXPECT_TRUE(k.outcome.passed());
    EXPECT_EQ(k.kept, k.written);
    EXPECT_GE(k.written, 6u);
}

TEST(BlackBoxKeptLines, AnErrorAfterLinesTheLogLetGoStillWritesTheBox) {
    testing::TempDataFolder data;
    const std::string path = (data.path() / BlackBox::kFileName).string();
    SessionRecording recording(RecordedStage{});
    BlackBox box(recording, path);
    Log log;
    // With room for so few lines, most of the first hundred are gone before the box looks at the
    // log. The error is then the 201st line written, so a place remembered as an index into the
    // kept lines would not lead to it.
    log.set_kept_lines(4);
    for (int i = 0; i < 100; ++i) log.debug("line " + std::to_string(i));
    box.after_frame(log, 1.0);
    // Plain debug lines give no reason to write, so the file that exists at the end must come from
    // the error.
    EXPECT_FALSE(fs::exists(path));
    for (int i = 0; i < 100; ++i) log.debug("line " + std::to_string(i));
    log.error("the fault");
    box.after_frame(log, 2.0);
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace wrapline
