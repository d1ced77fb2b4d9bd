// Start-up of the real game: `wrapline --headless` spawned afresh each
// iteration, with the JVM in the process. The game writes the moments of its
// start (WRAPLINE_STARTUP_TIMES, src/app/startup_times.h) on the monotonic
// clock; each is measured from the clock reading just before the spawn.
// Counters, medians in milliseconds:
//   first_frame_ms    to the loading scene's first frame (target: 30)
//   config_answer_ms  to the remote configuration reaching the game (target: 150)
//   jvm_ms            the JVM's own share: its start and the bridge's classes
//   jvm_ready_ms      to the JVM being ready for the first bridge call
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The moments one start wrote, in ms since the spawn; empty when it failed.
std::map<std::string, double> start_once(const std::string& data_dir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    std::vector<std::string> args = {WRAPLINE_BINARY, "--headless", "--content", WRAPLINE_SOURCE_DIR "/content",
                                     "--data-dir", data_dir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string wanted = "WRAPLINE_STARTUP_TIMES=1";
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(wanted.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int64_t spawned = now_ns();
    const int rc = posix_spawn(&pid, WRAPLINE_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; rc == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};

    std::map<std::string, double> moments;
    std::istringstream lines(out);
    for (std::string word, name; lines >> word;) {
        long long ns = 0;
        if (word == "startup" && lines >> name >> ns) moments[name] = double(ns - spawned) / 1e6;
    }
    return moments;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartUpHeadless(benchmark::State& state) {
    char folder[] = "/tmp/wrapline-startup-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no data folder");
        return;
    }
    std::vector<double> first_frame, answer, jvm, jvm_ready;
    for (auto _ : state) {
        std::map<std::string, double> m = start_once(folder);
        if (!m.count("first-frame") || !m.count("config-answer") || !m.count("jvm-ready")) {
            state.SkipWithError("the game did not report its start");
            break;
        }
        first_frame.push_back(m["first-frame"]);
        answer.push_back(m["config-answer"]);
        jvm.push_back(m["jvm-ready"] - m["jvm-start"]);
        jvm_ready.push_back(m["jvm-ready"]);
    }
    state.counters["first_frame_ms"] = median(first_frame);
    state.counters["config_answer_ms"] = median(answer);
    state.counters["jvm_ms"] = median(jvm);
    state.counters["jvm_ready_ms"] = median(jvm_ready);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_StartUpHeadless)->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
