/*
 * Turns a solve request into a list of levels, searches them one after another and folds the
 * outcomes into one exit status. All the levels are resolved before the first search, so a bad
 * argument ends the run before a level is played. The full command and the build check share that
 * listing and the runner options, but the check prints only the levels that failed. Results go to
 * stdout while progress and problems go to stderr, which keeps JSON output parseable.
 */
#include "app/solve/solve_command.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/services/app_services.h"
#include "app/solve/level_search.h"
#include "app/solve/solve_report.h"
#include "engine/runtime.h"
#include "game/navigation/scence_loader.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// At most six digits pass, so `std::stoi` cannot overflow on them; "1234567" or "-1" is treated as
// a file path instead.
bool whole_number(const std::string& s) { return !s.empty() && s.size() < 7 && s.find_first_not_of("0123456789") == std::string::npos; }

// The levels to search, or an error text.
std::string levels_of(const SolveRequest& request, std::vector<LevelRef>& out) {
    RuntimeOptions ro = app_runtime_options();
    ro.content_dir = request.content_dir;
    Runtime rt(ro);
    // A build list that does not load is no error yet: scene files can be searched without one, so
    // it is reported only when an index is named or the whole build is wanted.
    const bool listed = rt.scenes().load_build_list(request.content_dir);
    const int count = listed ? rt.scenes().scene_count() : 0;
    if (request.levels.empty()) {
        if (!listed) return rt.scenes().build_list_error();
        for (int i = Scence_Loader::kFirstLevel; i < count; ++i) out.push_back({i, {}});
        if (out.empty()) return "the build has no levels";
        return {};
    }
    for (const std::string& a : request.levels) {
        if (whole_number(a)) {
            const int i = std::stoi(a);
            if (!listed) return rt.scenes().build_list_error();
            if (i < Scence_Loader::kFirstLevel || i >= count)
                return "no level at build index " + a + " (levels are " + std::to_string(Scence_Loader::kFirstLevel) +
                       " to " + std::to_string(count - 1) + ")";
            out.push_back({i, {}});
        } else {
            std::error_code ec;
            // The overload with an error code does not throw; a path that cannot be examined reads
            // as no file.
            if (!fs::is_regular_file(a, ec)) return "no scene file " + a;
            // The index -1 marks a level given by file; the file naming and the reports test its
            // sign.
            out.push_back({-1, a});
        }
    }
    return {};
}

std::string solution_file_name(const LevelRef& level) {
    if (level.build_index < 0) return fs::path(level.scene_file).stem().string() + "_solution.scn";
    char buf[40];
    // Numbered from the first level, not by build index: the level at `kFirstLevel + 4` is written
    // as `level_005_solution.scn`.
    std::snprintf(buf, sizeof buf, "level_%03d_solution.scn", level.build_index - Scence_Loader::kFirstLevel + 1);
    return buf;
}

// The win as a scenario in `dir`, its `open` line relative to there.
bool write_solution(const LevelSolution& s, const std::string& dir, std::string& why) {
    std::error_code ec;
    // A failure here is not tested by itself: the file then fails to open, the writes do nothing
    // and the stream test below reports it.
    fs::create_directories(dir, ec);
    // Drops the script's first line, the `open` line made without a folder, because one relative
    // to `dir` is written in its place.
    const std::string script = s.script.substr(s.script.find('\n') + 1);
    const fs::path file = fs::path(dir) / solution_file_name(s.level);
    std::ofstream out(file);
    out << "# A win the solver found for " << (s.level.build_index >= 0 ? "build index " : "") << s.level.label()
        << ": " << s.move.waypoints.size() << " waypoint(s), path " << s.path_length << ".\n";
    out << "open " << open_text_for(s.level, dir) << "\n" << script;
    if (!out) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

RunnerOptions runner_options_of(const SolveRequest& request) {
    RunnerOptions options;
    options.content_dir = request.content_dir;
    options.data_dir = request.data_dir;
    options.config_file = request.config_file;
    return options;
}

}  // namespace

// The check only asks whether a win exists, so a sample of 0 skips the random phase and its time.
SolveSettings check_solve_settings() {
    SolveSettings s;
    s.max_candidates = 4000;
    s.max_seconds = 20;
    s.random_sample = 0;
    return s;
}

int solve_command(const SolveRequest& request) {
    std::vector<LevelRef> levels;
    if (std::string problem = levels_of(request, levels); !problem.empty()) {
        std::fprintf(stderr, "wrapline: %s\n", problem.c_str());
        return 2;
    }
    const RunnerOptions options = runner_options_of(request);
    // On a terminal one progress line is redrawn in place by carriage return and erase; when
    // stderr is redirected, each level gets one plain line instead.
    const bool terminal = isatty(fileno(stderr));
    if (!request.json) std::printf("%s\n", solve_table_header().c_str());
    std::vector<LevelSolution> results;
    int status = 0;
    for (const LevelRef& level : levels) {
        if (!terminal) std::fprintf(stderr, "solving level %s\n", level.label().c_str());
        LevelSolution s = solve_level(level, request.settings, options, [&](const SearchProgress& p) {
            if (terminal) std::fprintf(stderr, "\r\033[K%s", progress_text(level, p).c_str());
        });
        if (terminal) std::fprintf(stderr, "\r\033[K");
        // The status only climbs: levels that end unsolved, in error, then unsolved give 1, 2 and
        // 2.
        if (!s.error.empty()) status = 2;
        else if (!s.solved && status == 0) status = 1;
        // A win that cannot be written sets the status to 2, but the remaining levels are still
        // searched.
        if (s.solved && !request.write_dir.empty()) {
            std::string why;
            if (!write_solution(s, request.write_dir, why)) {
                std::fprintf(stderr, "wrapline: %s\n", why.c_str());
                status = 2;
            }
        }
        if (!request.json) {
            std::printf("%s\n", solve_table_row(s).c_str());
            // Piped output is buffered, so without the flush a reader would not see each row as
            // its level ends.
            std::fflush(stdout);
        }
        results.push_back(std::move(s));
    }
    // The JSON is one document, so it has to wait until the last level is done.
    if (request.json) std::fputs(solve_json(results, request.settings).c_str(), stdout);
    std::fflush(stdout);
    return status;
}

// Names no levels, which selects the whole build, and leaves the data folder empty, which makes
// the trials keep stored values in memory.
int check_build_solvable(const std::string& content_dir, const SolveSettings& settings) {
    SolveRequest request;
    request.content_dir = content_dir;
    request.settings = settings;
    std::vector<LevelRef> levels;
    if (std::string problem = levels_of(request, levels); !problem.empty()) {
        std::fprintf(stderr, "wrapline: %s\n", problem.c_str());
        return 2;
    }
    const RunnerOptions options = runner_options_of(request);
    int status = 0;
    for (const LevelRef& level : levels) {
        LevelSolution s = solve_level(level, settings, options);
        if (!s.error.empty()) {
            std::fprintf(stderr, "level at build index %s: %s\n", level.label().c_str(), s.error.c_str());
            status = 2;
        } else if (!s.solved) {
            std::fprintf(stderr, "level at build index %s cannot be solved within the budget (%ld moves, %.1f s)\n",
                         level.label().c_str(), s.candidates, s.seconds);
            // Keeps a 2 set by an earlier level's error from being lowered to 1.
            if (status == 0) status = 1;
        }
    }
    return status;
}

}  // namespace wrapline
