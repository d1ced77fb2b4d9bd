#pragma once
// `wrapline run FILE.scn...`: each file parsed and run in turn, a line per
// file and the "N passed, N failed" summary on stdout.

#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"

namespace wrapline {

// 0 when every scenario passed, 1 when one failed, 2 when one could not be run.
int run_scenario_files(const std::vector<std::string>& files, const RunnerOptions& options);

}  // namespace wrapline
