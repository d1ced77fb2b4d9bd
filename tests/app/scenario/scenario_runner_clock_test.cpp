// The scenario runner's runtimes: the app's services, and `clock` moving the
// virtual UTC.
#include "app/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

struct ScriptRun {
    ScenarioOutcome outcome;
    std::string echoed;
};

class ScenarioRunnerClockTest : public ::testing::Test {
protected:
    // Uses the fixture's options, so callbacks a test sets beforehand are used, and they stay set
    // for later runs in the same test.
    ScriptRun run(const std::string& script) {
        ScenarioParseResult parsed = parse_scenario_text(script, "t.scn");
        EXPECT_TRUE(parsed.ok()) << parsed.error_text();
        if (!parsed.ok()) return {};
        std::FILE* out = std::tmpfile();
        options.out = out;
        options.content_dir = WRAPLINE_SOURCE_DIR "/content";
        // With a data folder given, files written by the run can be looked at after it has ended.
        options.data_dir = data.path().string();
        ScriptRun result{run_scenario(*parsed.scenario, options), {}};
        std::rewind(out);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) result.echoed.append(buffer, n);
        std::fclose(out);
        return result;
    }
    testing::TempDataFolder data;
    RunnerOptions options;
};

TEST_F(ScenarioRunnerClockTest, TheVirtualUtcStartsFixedAndClockMovesIt) {
    std::vector<std::string> seen;
    options.on_start = [&](Runtime& rt) { seen.push_back(utc_text(rt.utc_now())); };
    double game_time = 0;
    options.on_finish = [&](Runtime& rt) {
        seen.push_back(utc_text(rt.utc_now()));
        game_time = rt.time().time;
    };
    // The shifts add up to 3 days and 30 minutes 30 seconds: -90m and +2h leave 30 minutes. The
    // second from "run 1" also counts, hence 00:30:31 on the 4th.
    ScriptRun r = run("open 0\nrun 1\nclock +3d\nclock -90m\nclock +2h\nclock +30s\n");
    EXPECT_TRUE(r.outcome.passed());
    EXPECT_EQ(seen, (std::vector<std::string>{"2026-01-01 00:00:00", "2026-01-04 00:30:31"}));
    EXPECT_NEAR(game_time, 1.0, 1e-6);  // game time does not jump with it

    // Every scenario starts from the same date again.
    seen.clear();
    // Both callbacks add to seen again, so front() is the time at the start of this second run.
    run("open 0\n");
    EXPECT_EQ(seen.front(), "2026-01-01 00:00:00");
}

TEST_F(ScenarioRunnerClockTest, ARunGetsFilesInItsDataFolderAndLoggedAddresses) {
    std::string folder;
    // Runs before the script's steps, so the address it opens is already in the log when "expect
    // log" looks for it.
    options.on_start = [&](Runtime& rt) {
        EXPECT_TRUE(rt.files().write("note.txt", "kept"));
        folder = rt.options().data_dir;
        rt.open_address("https://example.com/game");
    };
    ScriptRun r = run("open 0\nexpect log \"opened https://example.com/game\"\n");
    EXPECT_TRUE(r.outcome.passed()) << r.echoed;
    EXPECT_EQ(r.outcome.passed_checks, 1);
    // An empty text would mean that on_start did not run or that no folder was given, and the path
    // checks below would mean nothing.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder).parent_path(), data.path());  // the scenario's own folder under --data-dir
    EXPECT_TRUE(fs::exists(fs::path(folder) / "note.txt"));
    // The script stores no preference, yet the database file is there after the run.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "prefs.sqlite"));
}

}  // namespace
}  // namespace wrapline
