#include "app/scenario/scenario_runner.h"

#include "app/scenario/scenario_session.h"

namespace wrapline {

namespace {

// One past the last step that reads the log's lines; 0 when none does.
size_t end_of_log_reading(const std::vector<ScenarioStep>& steps) {
    size_t end = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Command& c = steps[i].command;
        if (std::holds_alternative<ExpectLog>(c) || std::holds_alternative<ExpectNoLog>(c) ||
            std::holds_alternative<ExpectCount>(c))
            end = i + 1;
    }
    return end;
}

}  // namespace

ScenarioOutcome run_scenario(const Scenario& scenario, const RunnerOptions& options) {
    ScenarioOutcome outcome;
    ScenarioSession session(scenario, options);
    if (!session.started()) {
        outcome.bad_input = true;
        return outcome;
    }
    Runtime& rt = session.runtime();
    ScenarioActor& actor = session.actor();
    bool completed = true;
    const size_t reading_ends = end_of_log_reading(scenario.steps);
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        if (!actor.act(scenario.steps[i])) {
            std::fprintf(stderr, "%s: %s\n", actor.bad_input_where().text().c_str(), actor.bad_input().c_str());
            outcome.bad_input = true;
            completed = false;
            break;
        }
        // Lines before the cursor are never read again, nor any once no
        // later step reads the log: a long script of restarts holds no log
        // of them.
        Log& log = rt.log();
        if (!options.keep_log)
            log.forget_lines_before(i + 1 >= reading_ends ? log.line_count() : actor.checks().log_cursor());
    }
    if (completed && options.on_finish) options.on_finish(rt);
    outcome.passed_checks += actor.checks().passed();
    outcome.failed_checks += actor.checks().failed();
    return outcome;
}

}  // namespace wrapline
