// Progress survives the game being killed at any moment while it stores:
// a child process writes values and tells the parent of each one the store
// acknowledged; the parent kills it with SIGKILL at a random moment, opens
// the store and finds every acknowledged value.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_opener.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// Writes trial.<trial>.<i> = i * 3 and a text beside it, saying each i on
// `ack` once both are stored, until killed.
[[noreturn]] void store_until_killed(const std::string& data_dir, int trial, int ack) {
    Log log;
    std::unique_ptr<Store> store = open_store(data_dir, log);
    if (!dynamic_cast<SqliteStore*>(store.get())) _exit(3);
    for (int i = 0;; ++i) {
        const std::string key = "trial." + std::to_string(trial) + "." + std::to_string(i);
        store->set_int(key, i * 3);
        store->set_text(key + ".text", std::string(size_t(i % 200), 'x'));
        if (write(ack, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(StoreUnderKills, EveryAcknowledgedValueSurvivesAHundredKills) {
    char pattern[] = "/tmp/wrapline-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    int acknowledged_total = 0;
    std::vector<int> last_of_trial;
    constexpr int kTrials = 100;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int pipe_fds[2];
        ASSERT_EQ(pipe(pipe_fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipe_fds[0]);
            store_until_killed(dir, trial, pipe_fds[1]);
        }
        close(pipe_fds[1]);
        // Killed once it is storing: after its first acknowledged value.
        int last = -1, i = 0;
        if (read(pipe_fds[0], &i, sizeof i) == sizeof i) last = i;
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        while (read(pipe_fds[0], &i, sizeof i) == sizeof i) last = i;
        close(pipe_fds[0]);
        acknowledged_total += last + 1;
        last_of_trial.push_back(last);

        Log log;
        std::unique_ptr<Store> store = open_store(dir, log);
        ASSERT_TRUE(dynamic_cast<SqliteStore*>(store.get())) << "the store no longer opens";
        for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
        for (int k = 0; k <= last; ++k) {
            const std::string key = "trial." + std::to_string(trial) + "." + std::to_string(k);
            ASSERT_EQ(store->get_int(key, INT_MIN), k * 3) << key;
            ASSERT_EQ(store->get_text(key + ".text"), std::string(size_t(k % 200), 'x')) << key;
        }
    }
    // And the earlier trials' values are all still there after the later kills.
    Log log;
    std::unique_ptr<Store> store = open_store(dir, log);
    for (int trial = 0; trial < int(last_of_trial.size()); ++trial)
        for (int k = 0; k <= last_of_trial[size_t(trial)]; ++k)
            ASSERT_EQ(store->get_int("trial." + std::to_string(trial) + "." + std::to_string(k), INT_MIN), k * 3);
    std::printf("%d kills, %d acknowledged values, none lost\n", kTrials, acknowledged_total);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace wrapline
