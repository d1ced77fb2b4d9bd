#pragma once
// `wrapline solve [LEVEL...]` and `wrapline check --solve`: the levels named
// (build indices or scene files; all of the build when none is) searched
// one after another, a table or JSON on stdout, progress on a terminal's
// stderr, and each win found written as a scenario when asked.

#include <string>
#include <vector>

#include "app/solve/solve_settings.h"

namespace wrapline {

struct SolveRequest {
    std::string content_dir;
    std::string data_dir;
    std::string config_file;
    std::vector<std::string> levels;  // as given on the command line
    SolveSettings settings;
    bool json = false;
    std::string write_dir;  // empty: write nothing
};

// 0 when every level was solved, 1 when one was not, 2 on bad input.
int solve_command(const SolveRequest& request);

// Every level of the build solved within `settings`; a line on stderr names
// each one that is not. 0 when all are, 1 otherwise, 2 on bad input.
int check_build_solvable(const std::string& content_dir, const SolveSettings& settings);

// The budget `check --solve` and the CI test give each level.
SolveSettings check_solve_settings();

}  // namespace wrapline
