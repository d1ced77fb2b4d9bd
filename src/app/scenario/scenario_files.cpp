/*
 * Parses and runs each scenario file in turn; one that does not parse prints its errors to stderr,
 * counts as failed and leaves the remaining files to run. Bad input makes the result 2 even when
 * other scenarios failed their checks, which alone gives 1.
 */
#include "app/scenario/scenario_files.h"

#include <cstdio>

#include "app/scenario/scenario_script.h"

namespace wrapline {

int run_scenario_files(const std::vector<std::string>& files, const RunnerOptions& options) {
    int passed = 0, failed = 0;
    bool bad_input = false;
    for (const std::string& file : files) {
        ScenarioParseResult parsed = parse_scenario(file);
        if (!parsed.ok()) {
            std::fputs(parsed.error_text().c_str(), stderr);
            bad_input = true;
            ++failed;
            continue;
        }
        std::printf("scenario %s\n", file.c_str());
        ScenarioOutcome outcome = run_scenario(*parsed.scenario, options);
        // A script that parsed can still report bad input from its run.
        if (outcome.bad_input) bad_input = true;
        if (outcome.passed()) {
            ++passed;
            std::printf("passed %s (%d checks)\n", file.c_str(), outcome.passed_checks);
        } else {
            ++failed;
            std::printf("FAILED %s (%d of %d checks failed)\n", file.c_str(), outcome.failed_checks,
                        outcome.failed_checks + outcome.passed_checks);
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    if (bad_input) return 2;
    return failed ? 1 : 0;
}

}  // namespace wrapline
