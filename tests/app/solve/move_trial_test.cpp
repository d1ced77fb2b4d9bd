#include "app/solve/move_trial.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/scenario/scenario_session.h"
#include "app/services/app_services.h"
#include "engine/runtime.h"
#include "engine/prepared_content.h"

namespace wrapline {
namespace {

const std::string kContent = WRAPLINE_SOURCE_DIR "/content";

struct Written {
    double time;
    int64_t frame;
    LogLevel level;
    std::string text;
    friend bool operator==(const Written&, const Written&) = default;
};

void PrintTo(const Written& w, std::ostream* os) { *os << w.time << "s f" << w.frame << " " << w.text; }

// The straight drag onto the target and long enough after it to see the
// end: a win on some levels, a loss on others.
std::string straight_move_script(int build_index) {
    RunnerOptions options;
    options.content_dir = kContent;
    MoveTrial trial({build_index, {}}, SolveSettings{}, options);
    std::string why;
    std::optional<LevelProbe> probe = trial.probe(why);
    EXPECT_TRUE(probe) << why;
    if (!probe) return {};
    return move_script(std::to_string(build_index), *probe, CandidateMove{{probe->target}}) + "frames 200\n";
}

// Every line the session logs while it plays `script`.
std::vector<Written> played_log(const std::string& script, const RunnerOptions& options) {
    ScenarioParseResult parsed = parse_scenario_text(script, "move.scn");
    EXPECT_TRUE(parsed.ok()) << parsed.error_text();
    if (!parsed.ok()) return {};
    ScenarioSession session(*parsed.scenario, options);
    EXPECT_TRUE(session.started());
    if (!session.started()) return {};
    for (const ScenarioStep& step : parsed.scenario->steps) EXPECT_TRUE(session.actor().act(step));
    std::vector<Written> out;
    Runtime& rt = session.runtime();
    for (const LogLine& l : rt.log().lines()) out.push_back({l.time, l.frame, l.level, l.text});
    // Then where the play left every object, as further lines: a level that
    // logs nothing still shows its end.
    for (GameObject* o : rt.world().all_objects()) {
        const Vec3 p = o->position();
        char at[96];
        std::snprintf(at, sizeof at, " %d (%.5f, %.5f, %.5f)", int(o->active_self()), p.x, p.y, p.z);
        out.push_back({rt.time().time, rt.time().frame, LogLevel::Debug, o->path() + at});
    }
    return out;
}

class SolverSession : public ::testing::Test {
protected:
    void SetUp() override { quiet_ = std::fopen("/dev/null", "w"); }
    void TearDown() override { std::fclose(quiet_); }
    RunnerOptions plain() const {
        RunnerOptions o;
        o.content_dir = kContent;
        o.echo_log = false;
        o.out = quiet_;
        return o;
    }
    // As the solver makes its sessions: this thread's prepared content, no files.
    RunnerOptions as_the_solver(const std::shared_ptr<PreparedContent>& prepared) const {
        RunnerOptions o = plain();
        o.register_types = app_runtime_options().register_types;
        o.prepared = prepared;
        o.in_memory = true;
        return o;
    }
    std::FILE* quiet_ = nullptr;
};

struct LevelCase {
    const char* name;
    int build_index;
};

class SameLogBothWays : public SolverSession, public ::testing::WithParamInterface<LevelCase> {};

// The solver's cheap session is the scenario runner's fresh one, line for
// line (time, frame and text) and object for object at the end, the first
// time on a thread and every later one.
TEST_P(SameLogBothWays, AMoveLogsTheSameInASolverSessionAsInAFreshOne) {
    const std::string script = straight_move_script(GetParam().build_index);
    ASSERT_FALSE(script.empty());
    RunnerOptions in_memory = plain();
    in_memory.in_memory = true;
    const std::vector<Written> fresh = played_log(script, in_memory);
    ASSERT_GT(fresh.size(), 10u);
    // With a data folder only the store's line of where it keeps progress is more.
    std::vector<Written> on_disk = played_log(script, plain());
    ASSERT_FALSE(on_disk.empty());
    EXPECT_EQ(on_disk.front().text.rfind("store: progress kept in ", 0), 0u);
    on_disk.erase(on_disk.begin());
    EXPECT_EQ(on_disk, fresh);
    auto prepared = PreparedContent::prepare(kContent, app_runtime_options().register_types);
    for (int reuse = 0; reuse < 3; ++reuse) EXPECT_EQ(played_log(script, as_the_solver(prepared)), fresh) << reuse;
}

INSTANTIATE_TEST_SUITE_P(Levels, SameLogBothWays,
                         ::testing::Values(LevelCase{"rope_straight_wins", 6}, LevelCase{"rope_straight_loses", 10},
                                           LevelCase{"line", 18}, LevelCase{"older_drag_controller", 19}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolverSession, ASolverSessionWritesNoDataFolder) {
    const std::string parent = ::testing::TempDir() + "/solver-data-" + std::to_string(::getpid());
    std::filesystem::create_directories(parent);
    auto prepared = PreparedContent::prepare(kContent, app_runtime_options().register_types);
    RunnerOptions o = as_the_solver(prepared);
    o.data_dir = parent;
    played_log("open 6\nframes 3\n", o);
    EXPECT_TRUE(std::filesystem::is_empty(parent));
    o.in_memory = false;
    played_log("open 6\nframes 3\n", o);
    EXPECT_FALSE(std::filesystem::is_empty(parent));
    std::filesystem::remove_all(parent);
}

// A trial moved to another thread prepares that thread's content afresh
// (the search's phases run on new workers) and judges the same.
TEST_F(SolverSession, ATrialJudgesTheSameOnEveryThreadItIsPlayedOn) {
    MoveTrial trial({10, {}}, SolveSettings{}, plain());
    std::string why;
    const std::optional<LevelProbe> probe = trial.probe(why);
    ASSERT_TRUE(probe) << why;
    const CandidateMove straight{{probe->target}};
    const TrialOutcome here = trial.play(*probe, straight);
    TrialOutcome there;
    std::thread([&] { there = trial.play(*probe, straight); }).join();
    EXPECT_EQ(here.won, there.won);
    EXPECT_EQ(here.error, there.error);
    EXPECT_EQ(here.frames_after_release, there.frames_after_release);
    EXPECT_EQ(trial.play(*probe, straight).won, here.won);
}

}  // namespace
}  // namespace wrapline
