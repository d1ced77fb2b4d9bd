/*
 * Turns finished solutions and running progress into strings, and leaves the printing to the
 * caller. The table header and rows repeat the same column widths, so a width changed in one must
 * change in the other. A level that ended in an error is cut short in both forms: after naming the
 * level, they give only the error text.
 */
#include "app/solve/solve_report.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace wrapline {

namespace {

std::string fixed(double v, int decimals) {
    char buf[32];
    // `snprintf` cuts a number too long for the buffer instead of writing past it.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Text that fills its column still gets one space, so neighbours never run together: at width 4,
// "ab" becomes "ab  " and "abcdef" becomes "abcdef ".
std::string padded(const std::string& s, size_t width) { return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' '); }

}  // namespace

std::string solve_table_header() {
    return padded("index", 7) + padded("level", 7) + padded("kind", 6) + padded("solved", 8) + padded("points", 8) + padded("length", 8) +
           padded("tried", 8) + padded("random", 8) + padded("straight", 10) + padded("seconds", 9) + "move";
}

std::string solve_table_row(const LevelSolution& s) {
    // A level given by file has no numbers to show, so its label takes both 7-wide columns as one
    // of 14.
    const std::string where = s.level.build_index >= 0
                                  ? padded(s.level.label(), 7) + padded(std::to_string(s.level.build_index - 2), 7)
                                  : padded(s.level.label(), 14);
    if (!s.error.empty()) return where + "error: " + s.error;
    // "no" means that every move in reach was played and lost; "budget" leaves the question open.
    const std::string solved = s.solved ? "yes" : (s.out_of_budget ? "budget" : "no");
    // The points include the target, so a straight drag shows 1. The random share is a dash when
    // no sample was played, which keeps it apart from a real 0%; 10 wins in 40 show as 25%.
    return where + padded(level_kind_name(s.kind), 6) + padded(solved, 8) +
           padded(s.solved ? std::to_string(s.move.waypoints.size()) : "-", 8) +
           padded(s.solved ? fixed(s.path_length, 2) : "-", 8) + padded(std::to_string(s.candidates), 8) +
           padded(s.random_played ? fixed(100 * s.random_share(), 0) + "%" : "-", 8) + padded(s.straight_wins ? "wins" : "loses", 10) +
           padded(fixed(s.seconds, 2), 9) + (s.solved ? describe_waypoints(s.move) : "");
}

std::string solve_json(const std::vector<LevelSolution>& levels, const SolveSettings& settings) {
    nlohmann::json out;
    out["settings"] = {{"max_waypoints", settings.max_waypoints},
                       {"max_candidates", settings.max_candidates},
                       {"max_seconds", settings.max_seconds},
                       {"random_sample", settings.random_sample},
                       {"seed", settings.seed}};
    nlohmann::json list = nlohmann::json::array();
    for (const LevelSolution& s : levels) {
        nlohmann::json j;
        // Just one of the two keys is present, and which one tells a reader how the level was
        // named.
        if (s.level.build_index >= 0) j["build_index"] = s.level.build_index;
        else j["scene_file"] = s.level.scene_file;
        if (!s.error.empty()) {
            // The other fields are left out because they may still hold defaults; a level whose
            // probe failed would read as a rope level.
            j["error"] = s.error;
            list.push_back(j);
            continue;
        }
        j["kind"] = level_kind_name(s.kind);
        j["solved"] = s.solved;
        j["out_of_budget"] = s.out_of_budget;
        j["candidates"] = s.candidates;
        j["moves_in_reach"] = s.moves_in_reach;
        j["straight_wins"] = s.straight_wins;
        j["random_wins"] = s.random_wins;
        j["random_played"] = s.random_played;
        j["random_share"] = s.random_share();
        j["seconds"] = s.seconds;
        // Without a win the move is empty and its length 0, so both keys are left out instead of
        // looking like a result.
        if (s.solved) {
            nlohmann::json points = nlohmann::json::array();
            // Two numbers in braces become a JSON array, so each point is written as [x, y].
            for (const Vec2& p : s.move.waypoints) points.push_back({p.x, p.y});
            j["waypoints"] = points;
            j["path_length"] = s.path_length;
        }
        list.push_back(j);
    }
    out["levels"] = list;
    // This JSON type keeps its keys sorted, so "levels" comes before "settings" whatever order
    // they were set in.
    return out.dump(2) + "\n";
}

// While sampling, the line reads like "level 5: 30 of 50 random moves, 1.4 s", with the count
// starting again from the sample.
std::string progress_text(const LevelRef& level, const SearchProgress& p) {
    return "level " + level.label() + ": " + std::to_string(p.tried) + " of " + std::to_string(p.total) +
           (p.sampling ? " random moves, " : " moves, ") + fixed(p.seconds, 1) + " s";
}

}  // namespace wrapline
