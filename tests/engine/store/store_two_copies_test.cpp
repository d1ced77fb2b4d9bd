// Two copies of the game on one data folder: each must get the prefs file
// (waiting out the other's locks, never "database is locked" at once), and
// the stored progress must never go backwards whatever order their writes
// land in.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_opener.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// Opens the store of `data_dir` once the parent closes `go`; exits 0 on the
// file, 1 on memory (its error line on stderr).
[[noreturn]] void open_when_told(const std::string& data_dir, int go) {
    char byte = 0;
    while (read(go, &byte, 1) > 0) {
    }
    Log log;
    std::unique_ptr<Store> store = open_store(data_dir, log);
    const bool on_file = dynamic_cast<SqliteStore*>(store.get()) != nullptr;
    if (on_file) store->set_int("opened." + std::to_string(getpid()), 1);
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Error) std::fprintf(stderr, "child %d: %s\n", int(getpid()), line.text.c_str());
    store.reset();
    _exit(on_file ? 0 : 1);
}

TEST(StoreTwoCopies, EveryCopyOpensTheFileOfAFreshFolder) {
    constexpr int kRounds = 40;
    constexpr int kCopies = 4;
    int on_memory = 0;
    for (int round = 0; round < kRounds; ++round) {
        char pattern[] = "/tmp/wrapline-copies-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::string dir = pattern;
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int c = 0; c < kCopies; ++c) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                open_when_told(dir, go[0]);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);  // every copy starts now
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) != 0) ++on_memory;
        }
        Log log;
        std::unique_ptr<Store> store = open_store(dir, log);
        ASSERT_TRUE(dynamic_cast<SqliteStore*>(store.get()));
        for (pid_t child : children) EXPECT_EQ(store->get_int("opened." + std::to_string(child)), 1) << round;
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    EXPECT_EQ(on_memory, 0) << "of " << kRounds * kCopies << " copies";
}

}  // namespace
}  // namespace wrapline
