#pragma once
// Runs parsed scenario scripts headless on the virtual clock, each in a fresh
// app context with an empty data folder of its own, and checks as it goes.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/scenario_script.h"

namespace wrapline {

class Runtime;
class TypeRegistry;
struct PreparedContent;

struct RunnerOptions {
    std::string content_dir;
    std::string data_dir;  // empty: a temporary folder per scenario, removed after
    std::string config_file;
    bool echo_log = true;  // echo every log line as "  12.350s f741  TEXT"
    std::FILE* out = stdout;
    // Called with the scenario's runtime before its start scene opens, and
    // after its last step while it still runs (a screenshot attaches its
    // drawer, then draws). `on_finish` is skipped when the run stopped early.
    std::function<void(Runtime&)> on_start;
    std::function<void(Runtime&)> on_finish;
    // The log keeps only the lines a later check may read; true keeps every
    // line for `on_finish` (a replay compared line by line with its session).
    bool keep_log = false;
    // The classes a scenario may name; the game's own when unset.
    std::function<void(TypeRegistry&)> register_types;
    // Registry, catalogue and content files shared by this thread's sessions
    // (engine/prepared_content.h), prepared with `register_types`.
    std::shared_ptr<PreparedContent> prepared;
    // An opened level keeps its stored values in memory and has no data
    // folder: nothing is written to disk (a booted app still gets its folder).
    bool in_memory = false;
};

struct ScenarioOutcome {
    bool bad_input = false;  // the scenario could not be run at all (exit 2)
    int failed_checks = 0;
    int passed_checks = 0;
    bool passed() const { return !bad_input && failed_checks == 0; }
};

ScenarioOutcome run_scenario(const Scenario& scenario, const RunnerOptions& options);

}  // namespace wrapline
