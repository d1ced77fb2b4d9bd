#include "app/cli.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_services.h"
#include "app/java_start.h"
#include "app/play_start.h"
#include "app/remote_config_file.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/scene_check.h"
#include "app/sdk_setup.h"
#include "app/shot.h"
#include "app/window_front_end.h"
#include "engine/runtime.h"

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
    double seconds = -1;
    int scene = -1;
    double at = 0;
    std::string script;
};

int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "wrapline: %s\n"
                 "usage: wrapline [--headless --seconds N]\n"
                 "       wrapline run FILE.scn...\n"
                 "       wrapline check [FILE.json...]\n"
                 "       wrapline shot FILE.png --scene N [--at SECONDS] [--script FILE.scn]\n"
                 "options: --content DIR  --data-dir DIR  --seed N  --config FILE.json\n",
                 problem.c_str());
    return 2;
}

// The longest a headless run or a shot's moment may be: a day of game time.
// Anything longer (or not finite) would run until killed.
constexpr double kLongestSeconds = 86400;

bool parse_number(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

// Returns an error text, or empty when the line parsed.
std::string parse(int argc, char** argv, CommandLine& cl) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    if (i < args.size() && (args[i] == "run" || args[i] == "check" || args[i] == "shot")) cl.command = args[i++];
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
        if (a == "--content") {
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
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + a;
        } else {
            cl.files.push_back(a);
        }
    }
    if (cl.command == "play" && !cl.files.empty()) return "unexpected argument " + cl.files.front();
    if (cl.command == "run" && cl.files.empty()) return "run needs at least one scenario file";
    if (cl.command == "shot" && cl.files.size() != 1) return "shot needs exactly one PNG file to write";
    if (cl.command == "shot" && cl.scene < 0 && cl.script.empty()) return "shot needs --scene N";
    return {};
}

std::string default_content_dir() {
    std::error_code ec;
    if (fs::is_regular_file("content/build.json", ec)) return "content";
    return WRAPLINE_DEFAULT_CONTENT;
}

std::string default_data_dir() {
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
    int passed = 0, failed = 0;
    bool bad_input = false;
    for (const std::string& file : cl.files) {
        ScenarioParseResult parsed = parse_scenario(file);
        if (!parsed.ok()) {
            std::fputs(parsed.error_text().c_str(), stderr);
            bad_input = true;
            ++failed;
            continue;
        }
        std::printf("scenario %s\n", file.c_str());
        ScenarioOutcome outcome = run_scenario(*parsed.scenario, options);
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

volatile std::sig_atomic_t g_interrupted = 0;  // set by SIGINT while playing

int play(const CommandLine& cl) {
    RuntimeOptions ro = app_runtime_options();
    ro.content_dir = cl.content_dir;
    ro.data_dir = cl.data_dir.empty() ? default_data_dir() : cl.data_dir;
    ro.seed = cl.seed;
    ro.log_to_stdout = true;
    const bool timed = cl.seconds >= 0;
    if (!cl.headless) {
        std::string why_not;
        std::optional<double> seconds;
        if (timed) seconds = cl.seconds;
        if (std::optional<int> status = play_in_window(ro, cl.config_file, seconds, why_not)) return *status;
        std::printf("wrapline: %s; running headless\n", why_not.c_str());
        std::fflush(stdout);
    }
    ro.real_clock = !timed;
    Runtime rt(ro);
    PluginAnswers plugin;
    plugin.config_file = cl.config_file;
    start_java_host(rt, plugin);
    SdkSetup sdks;
    sdks.mode = SdkMode::Headless;
    sdks.config_file = cl.config_file;
    equip_with_sdks(rt, sdks);
    if (!open_start_scene(rt)) return 2;
    if (timed) {
        rt.run_seconds(cl.seconds);
        rt.quit();
        return 0;
    }
    std::signal(SIGINT, [](int) { g_interrupted = 1; });
    auto frame_time = std::chrono::duration<double>(1.0 / 60);
    while (!rt.quit_requested() && !g_interrupted) {
        auto started = std::chrono::steady_clock::now();
        rt.frame();
        std::this_thread::sleep_until(started + frame_time);
    }
    rt.quit();
    return 0;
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
    return take_shot(so);
}

}  // namespace

int run_command_line(int argc, char** argv) {
    CommandLine cl;
    if (std::string problem = parse(argc, argv, cl); !problem.empty()) return usage(problem);
    if (cl.content_dir.empty()) cl.content_dir = default_content_dir();
    // A configuration named on the command line must be there and whole.
    if (!cl.config_file.empty()) {
        if (RemoteConfigFile config = read_remote_config(cl.config_file); !config.ok()) {
            std::fprintf(stderr, "wrapline: %s\n", config.error.c_str());
            return 2;
        }
    }
    if (cl.command == "run") return run_scenarios(cl);
    if (cl.command == "check") return check_scenes(cl.content_dir, cl.files);
    if (cl.command == "shot") return shot(cl);
    return play(cl);
}

}  // namespace wrapline
