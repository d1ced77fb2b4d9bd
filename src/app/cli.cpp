#include "app/cli.h"

#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "app/services/app_services.h"
#include "app/window/display_check.h"
#include "app/game_settings.h"
#include "app/scenario/java_start.h"
#include "app/session/frame_stats.h"
#include "app/session/live_session.h"
#include "app/session/play_start.h"
#include "app/scenario/remote_config_file.h"
#include "app/scenario/scenario_files.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
#include "app/check/scene_check.h"
#include "app/scenario/sdk_setup.h"
#include "app/solve/solve_command.h"
#include "app/startup_times.h"
#include "app/watch/scene_watch.h"
#include "app/window/shot.h"
#include "app/window/window_front_end.h"
#include "engine/core/bounded_file.h"
#include "engine/runtime.h"
#include "platform/files/install_layout.h"
#include "platform/modules/window_module.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

struct CommandLine {
    std::string command = "play";
    std::vector<std::string> files;
    std::string content_dir;
    std::string data_dir;
    std::string config_file;
    uint64_t seed = 1;
    bool headless = false;
    bool watch = false;
    bool stats = false;  // --stats: the frame figures at the end of play
    double seconds = -1;
    int scene = -1;
    double at = 0;
    std::string script;
    std::string record;  // --record FILE.scn
    std::string plugin_jar;  // --plugin-jar FILE.jar
    bool help = false;
    std::string settings_file;  // --settings FILE.json
    std::string promo_server;   // --promo-server ADDRESS
    GameSettings settings;      // the file's, with the options over it
    SolveSettings solve;        // solve's settings
    bool json = false;          // solve --json
    std::string write_dir;      // solve --write DIR
    bool check_solve = false;   // check --solve
    bool budget_given = false;  // --budget: check --solve then keeps to it instead of its own
};

constexpr const char* kUsage =
    "usage: wrapline [--headless --seconds N] [--stats] [--watch] [--scene N | FILE.json]\n"
    "       wrapline [--headless --seconds N] [--stats] [--record FILE.scn]\n"
    "       wrapline run FILE.scn...\n"
    "       wrapline check [--solve [--budget SECONDS]] [FILE.json...]\n"
    "       wrapline solve [LEVEL...] [--json] [--write DIR] [--waypoints K] [--candidates N]\n"
    "                      [--budget SECONDS] [--sample N] [--threads N]\n"
    "       wrapline shot FILE.png --scene N [--at SECONDS] [--script FILE.scn]\n"
    "options: --content DIR  --data-dir DIR  --seed N  --config FILE.json  --plugin-jar FILE.jar\n"
    "         --settings FILE.json  --promo-server ADDRESS  --help\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "wrapline: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// The longest a headless run or a shot's moment may be: a day of game time.
// Anything longer (or not finite) would run until killed.
constexpr double kLongestSeconds = 86400;

// Decimal digits, a point and an exponent only: strtod would also take
// "0x10", "inf" or leading blanks.
bool parse_number(const std::string& text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

// Returns an error text, or empty when the line parsed.
std::string parse(int argc, char** argv, CommandLine& cl) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    if (i < args.size() && (args[i] == "run" || args[i] == "check" || args[i] == "shot" || args[i] == "solve"))
        cl.command = args[i++];
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto number = [&](double& out) -> bool {
            std::string v;
            return value(v) && parse_number(v, out);
        };
        double n = 0;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--content") {
            if (!value(cl.content_dir)) return "--content needs a folder";
        } else if (a == "--data-dir") {
            if (!value(cl.data_dir)) return "--data-dir needs a folder";
        } else if (a == "--config") {
            if (!value(cl.config_file)) return "--config needs a file";
        } else if (a == "--seed") {
            if (!number(n) || !(n >= 0 && n < 1.8e19) || n != std::floor(n)) return "--seed needs a whole number";
            cl.seed = uint64_t(n);
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--watch") {
            cl.watch = true;
        } else if (a == "--stats") {
            cl.stats = true;
        } else if (a == "--seconds") {
            if (!number(n) || !(n >= 0 && n <= kLongestSeconds))
                return "--seconds needs a number of seconds from 0 to 86400";
            cl.seconds = n;
        } else if (a == "--scene") {
            // A whole number in range: a huge or non-number value has no int.
            if (!number(n) || !(n >= 0 && n <= 1e6) || n != std::floor(n)) return "--scene needs a build index";
            cl.scene = int(n);
        } else if (a == "--at") {
            if (!number(n) || !(n >= 0 && n <= kLongestSeconds)) return "--at needs a number of seconds from 0 to 86400";
            cl.at = n;
        } else if (a == "--script") {
            if (!value(cl.script)) return "--script needs a file";
        } else if (a == "--record") {
            if (!value(cl.record)) return "--record needs a file";
        } else if (a == "--plugin-jar") {
            if (!value(cl.plugin_jar)) return "--plugin-jar needs a jar file";
        } else if (a == "--settings") {
            if (!value(cl.settings_file)) return "--settings needs a file";
        } else if (a == "--json") {
            cl.json = true;
        } else if (a == "--solve") {
            cl.check_solve = true;
        } else if (a == "--write") {
            if (!value(cl.write_dir)) return "--write needs a folder";
        } else if (a == "--waypoints") {
            if (!number(n) || !(n >= 1 && n <= 6) || n != std::floor(n)) return "--waypoints needs a whole number from 1 to 6";
            cl.solve.max_waypoints = int(n);
        } else if (a == "--candidates") {
            if (!number(n) || !(n >= 1 && n <= 1e9) || n != std::floor(n)) return "--candidates needs a whole number of moves";
            cl.solve.max_candidates = long(n);
        } else if (a == "--budget") {
            if (!number(n) || !(n > 0 && n <= kLongestSeconds)) return "--budget needs a number of seconds from 0 to 86400";
            cl.solve.max_seconds = n;
            cl.budget_given = true;
        } else if (a == "--sample") {
            if (!number(n) || !(n >= 0 && n <= 1e6) || n != std::floor(n)) return "--sample needs a whole number of moves";
            cl.solve.random_sample = int(n);
        } else if (a == "--threads") {
            if (!number(n) || !(n >= 0 && n <= 1024) || n != std::floor(n)) return "--threads needs a whole number";
            cl.solve.threads = int(n);
        } else if (a == "--promo-server") {
            std::string why;
            if (!value(cl.promo_server)) return "--promo-server needs an address";
            if (checked_promo_server(cl.promo_server, why).empty()) return "--promo-server: " + why;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + a;
        } else {
            cl.files.push_back(a);
        }
    }
    if (cl.command == "play" && cl.files.size() > 1) return "unexpected argument " + cl.files[1];
    if (cl.command == "play" && !cl.files.empty() && cl.scene >= 0) return "play takes --scene N or a scene file, not both";
    if (cl.watch && cl.command != "play") return "--watch is for play (window or headless)";
    if (cl.command != "play" && !cl.record.empty()) return "--record is for play";
    if (cl.command != "play" && cl.stats) return "--stats is for play (window or headless)";
    // A recording replays from the loading screen, on the virtual clock.
    if (!cl.record.empty() && (cl.watch || cl.scene >= 0 || !cl.files.empty()))
        return "--record starts at the loading screen: no --watch, --scene or scene file";
    if (cl.command == "run" && cl.files.empty()) return "run needs at least one scenario file";
    if (cl.command == "shot" && cl.files.size() != 1) return "shot needs exactly one PNG file to write";
    if (cl.command == "shot" && cl.scene < 0 && cl.script.empty()) return "shot needs --scene N";
    if (cl.check_solve && cl.command != "check") return "--solve is for check";
    if (cl.check_solve && !cl.files.empty()) return "check --solve takes the whole build, no files";
    if ((cl.json || !cl.write_dir.empty()) && cl.command != "solve") return "--json and --write are for solve";
    return {};
}

std::string default_content_dir() {
    const std::string found = find_content_folder(program_folder());
    return found.empty() ? "content" : found;
}

std::string default_data_dir() {
    // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
    // result is /home/u/.local/share/wrapline; with neither, it is a folder relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "wrapline").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "wrapline").string();
    return ".wrapline-data";
}

int run_scenarios(const CommandLine& cl) {
    RunnerOptions options;
    options.content_dir = cl.content_dir;
    options.data_dir = cl.data_dir;
    options.config_file = cl.config_file;
    return run_scenario_files(cl.files, options);
}

volatile std::sig_atomic_t g_interrupted = 0;  // set by SIGINT or SIGTERM while playing

// SIGINT and SIGTERM end play as quitting does: the session ends cleanly (its
// recording written, its store closed) instead of the process dying mid-frame.
void on_stop_signal(int) { g_interrupted = 1; }

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

PlayStart play_start_of(const CommandLine& cl) {
    PlayStart start;
    if (cl.scene >= 0) start.scene = cl.scene;
    if (!cl.files.empty()) start.file = cl.files.front();
    start.watch = cl.watch;
    return start;
}

int play(const CommandLine& cl) {
    LiveSessionOptions lo;
    lo.runtime = app_runtime_options();
    lo.runtime.content_dir = cl.content_dir;
    lo.runtime.data_dir = cl.data_dir.empty() ? default_data_dir() : cl.data_dir;
    lo.runtime.seed = cl.seed;
    lo.runtime.log_to_stdout = true;
    lo.config_file = cl.config_file;
    apply_game_settings(cl.settings, lo.runtime);
    lo.exact = !cl.record.empty();
    lo.start = play_start_of(cl);
    // A recording that cannot be written is known before the session is played;
    // a FIFO there would block the open.
    if (const std::string problem = lo.exact ? unwritable_file_problem(cl.record) : ""; !problem.empty()) {
        std::fprintf(stderr, "wrapline: cannot write the recording to %s: it is %s\n", cl.record.c_str(),
                     problem.c_str());
        return 2;
    }
    if (lo.exact && !std::ofstream(cl.record, std::ios::app)) {
        std::fprintf(stderr, "wrapline: cannot write the recording to %s\n", cl.record.c_str());
        return 2;
    }
    const bool timed = cl.seconds >= 0;
    if (!cl.headless) {
        std::string why_not;
        std::optional<double> seconds;
        if (timed) seconds = cl.seconds;
        if (display_available(why_not)) {
            if (const WindowModuleApi* window = WindowModule().api(why_not))
                if (std::optional<int> status = play_in_window(*window, lo, seconds, cl.record, cl.stats, why_not)) return *status;
        }
        std::printf("wrapline: %s; running headless\n", why_not.c_str());
        std::fflush(stdout);
    }
    // A watched run keeps to the real clock, so edits land while it plays.
    lo.runtime.real_clock = (!timed || cl.watch) && !lo.exact;
    lo.ads = SdkMode::Headless;
    // Before the session: a signal while the JVM starts ends play as well.
    g_interrupted = 0;
    std::signal(SIGINT, on_stop_signal);
    std::signal(SIGTERM, on_stop_signal);
    LiveSession session(lo);
    Runtime& rt = session.runtime();
    // A watched scene that does not load is reported and waited on for a fix.
    int status = session.start() || cl.watch ? 0 : 2;
    std::optional<SceneWatch> watch;
    if (cl.watch) watch.emplace(rt).begin(start_scene_file(rt, lo.start), lo.start.file.empty() ? lo.start.scene : -1);
    std::optional<StartupTimes> times;
    if (StartupTimes::wanted()) times.emplace(stderr);
    // Untimed, frames follow the wall clock, whichever clock the game runs on.
    const auto frame_time = std::chrono::duration<double>(1.0 / 60);
    // Headless play draws nothing: no draw calls.
    FrameStats stats;
    while (status == 0 && !session.quit_requested() && !g_interrupted) {
        if (timed && rt.time().time >= cl.seconds - kDueTolerance) break;
        const auto started = std::chrono::steady_clock::now();
        FrameStopwatch stopwatch;
        stopwatch.start();
        session.frame();
        stats.add(rt.time().time, stopwatch.stop(0));
        if (times && times->after_frame(rt)) break;
        if (watch) watch->poll(steady_seconds());
        if (!timed || lo.runtime.real_clock) std::this_thread::sleep_until(started + frame_time);
    }
    if (!session.quit_requested()) session.quit();
    if (cl.stats) {
        std::fputs(FrameStats::report(stats.summary()).c_str(), stdout);
        std::fflush(stdout);
    }
    if (lo.exact && !write_recording(session.recording(), cl.record) && status == 0) status = 1;
    return status;
}

int shot(const CommandLine& cl) {
    ShotOptions so;
    so.png_file = cl.files.front();
    so.scene = cl.scene;
    so.at = cl.at;
    so.script = cl.script;
    so.content_dir = cl.content_dir;
    so.data_dir = cl.data_dir;
    so.config_file = cl.config_file;
    so.seed = cl.seed;
    std::string why_not;
    const WindowModuleApi* window = WindowModule().api(why_not);
    if (!window) {
        std::fprintf(stderr, "wrapline: cannot draw: %s\n", why_not.c_str());
        return 2;
    }
    return take_shot(*window, so);
}

// The plugin's jar of --plugin-jar, else of the settings file; it must be a
// jar file that is there, since the JVM would only skip it.
int choose_plugin_jar(const CommandLine& cl) {
    std::string jar = cl.plugin_jar;
    if (jar.empty() && cl.settings.plugin_jar) jar = *cl.settings.plugin_jar;
    if (jar.empty()) return 0;
    struct stat st {};
    if (::stat(jar.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "wrapline: the plugin jar %s is not a file that can be read\n", jar.c_str());
        return 2;
    }
    std::error_code ec;
    use_plugin_jar(fs::absolute(jar, ec).string());
    return 0;
}

}  // namespace

int run_command_line(int argc, char** argv) {
    CommandLine cl;
    if (std::string problem = parse(argc, argv, cl); !problem.empty()) return usage(problem);
    if (cl.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cl.content_dir.empty()) cl.content_dir = default_content_dir();
    // A configuration named on the command line must be there and whole. In
    // play the plugin reads it itself: what it would refuse is refused here.
    if (!cl.config_file.empty()) {
        RemoteConfigFile config = read_remote_config(cl.config_file);
        const std::string problem =
            cl.command == "play" ? plugin_config_problem(config, cl.config_file) : config.error;
        if (!problem.empty()) {
            std::fprintf(stderr, "wrapline: %s\n", problem.c_str());
            return 2;
        }
    }
    // The settings file named, or the data folder's when it has one.
    std::string settings_file = cl.settings_file;
    if (settings_file.empty() && cl.command == "play") {
        const fs::path in_data = fs::path(cl.data_dir.empty() ? default_data_dir() : cl.data_dir) / kSettingsFileName;
        std::error_code ec;
        if (fs::exists(in_data, ec)) settings_file = in_data.string();
    }
    if (!settings_file.empty()) {
        GameSettingsFile read = read_game_settings(settings_file);
        if (!read.ok()) {
            std::fprintf(stderr, "wrapline: %s\n", read.error.c_str());
            return 2;
        }
        cl.settings = read.settings;
    }
    if (!cl.promo_server.empty()) {
        std::string why;
        cl.settings.promo_server = checked_promo_server(cl.promo_server, why);
    }
    if (int status = choose_plugin_jar(cl); status != 0) return status;
    if (cl.command == "run") return run_scenarios(cl);
    if (cl.command == "check") {
        const int status = check_scenes(cl.content_dir, cl.files);
        if (status != 0 || !cl.check_solve) return status;
        SolveSettings settings = check_solve_settings();
        // A slow machine (a sanitizer build, a loaded CI runner) may give a
        // level more time; the move budget stays the check's own.
        if (cl.budget_given) settings.max_seconds = cl.solve.max_seconds;
        settings.threads = cl.solve.threads;
        return check_build_solvable(cl.content_dir, settings);
    }
    if (cl.command == "solve") {
        SolveRequest request;
        request.content_dir = cl.content_dir;
        request.data_dir = cl.data_dir;
        request.config_file = cl.config_file;
        request.levels = cl.files;
        request.settings = cl.solve;
        request.settings.seed = cl.seed;
        request.json = cl.json;
        request.write_dir = cl.write_dir;
        return solve_command(request);
    }
    if (cl.command == "shot") return shot(cl);
    return play(cl);
}

}  // namespace wrapline
