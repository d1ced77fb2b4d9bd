#pragma once
// How a solver run reads: one table row per level for a person, a JSON
// document for tools, and the progress line a terminal shows meanwhile.

#include <string>
#include <vector>

#include "app/solve/level_search.h"

namespace wrapline {

std::string solve_table_header();
std::string solve_table_row(const LevelSolution& s);
// One object per level and the run's settings; `levels` in run order.
std::string solve_json(const std::vector<LevelSolution>& levels, const SolveSettings& settings);
// "level 5: 1200 of 8000 moves, 3.2 s"
std::string progress_text(const LevelRef& level, const SearchProgress& p);

}  // namespace wrapline
