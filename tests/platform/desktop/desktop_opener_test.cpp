// The desktop opener, with a stand-in opener program put first on PATH: it
// gets the address as its one argument, no shell reads it, and it is reaped.
#include "platform/desktop/desktop_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "support/log_lines.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;
using testing::logged;
using namespace std::chrono_literals;

// PATH belongs to the whole process, so SetUp must change it before a test calls open(), and
// TearDown puts back the old value, set or unset.
class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stand-in writes its pid and arguments, then renames the record
        // into place so the test never reads half of it.
        const fs::path script = dir.path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out='" << record().string() << "'\n"
                                 "{ echo \"pid $$\"; echo \"argc $#\"; for a in \"$@\"; do printf 'arg %s\\n' \"$a\"; done; }"
                                 " > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
        // A file made by ofstream has no execute bit, and without it the script could not be
        // started.
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied, because the pointer from getenv may not outlive the setenv below. An unset PATH
        // is kept as nullopt, apart from an empty one.
        saved_path = path ? std::optional<std::string>(path) : std::nullopt;
        ::setenv("PATH", (dir.path().string() + ":" + saved_path.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    void TearDown() override {
        if (saved_path) ::setenv("PATH", saved_path->c_str(), 1);
        else ::unsetenv("PATH");
    }
    fs::path record() const { return dir.path() / "record"; }
    // The stand-in's record, once it is written.
    std::string wait_for_record() const {
        // Polls for up to ten seconds; an empty string means the record never came, which fails
        // the callers' checks instead of hanging them.
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            if (fs::exists(record())) return dir.read("record");
            std::this_thread::sleep_for(5ms);
        }
        return {};
    }

    testing::TempDataFolder dir;
    std::optional<std::string> saved_path;
    Log log;
};

TEST_F(DesktopOpenerTest, TheOpenerGetsTheAddressAsItsOneArgumentWithoutAShell) {
    // A shell would expand `${IFS}` to white space and run touch, so a file named `pwned` would
    // betray one. The address itself needs no space for that.
    const std::string address = "https://example.com/a?b=1&c=$(touch${IFS}" + (dir.path() / "pwned").string() +
                                ");d=`id`|e>f";
    DesktopOpener opener(log);
    ASSERT_TRUE(opener.open(address));
    const std::string recorded = wait_for_record();
    EXPECT_NE(recorded.find("argc 1\n"), std::string::npos) << recorded;
    // The newline at the end makes the match cover the whole argument, with nothing cut off or
    // added.
    EXPECT_NE(recorded.find("arg " + address + "\n"), std::string::npos) << recorded;
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
    EXPECT_TRUE(logged(log, "opened " + address));
}

TEST_F(DesktopOpenerTest, TheFinishedOpenerIsReaped) {
    DesktopOpener opener(log);
    ASSERT_TRUE(opener.open("market://details?id=com.other.game"));
    const std::string recorded = wait_for_record();
    ASSERT_EQ(recorded.rfind("pid ", 0), 0u) << recorded;
    // For "pid 123\nargc 1\n" the newline is at 7, so 7 - 4 = 3 characters are taken: "123".
    const std::string pid = recorded.substr(4, recorded.find('\n') - 4);
    // A child nobody waits for stays in the process table as a zombie.
    const fs::path proc = "/proc/" + pid;
    // The script puts its record in place while it is still running, so its process may outlast
    // the record for a moment.
    for (auto until = std::chrono::steady_clock::now() + 10s; fs::exists(proc) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(fs::exists(proc)) << "opener " << pid << " was not reaped";
}

TEST_F(DesktopOpenerTest, RefusedAddressesNeverStartTheOpener) {
    DesktopOpener opener(log);
    // The first two would reach an opener as options, and the last has an accepted scheme but
    // holds a space.
    for (const char* address : {"-h", "--help", "file:///etc/passwd", "javascript:alert(1)", "", "ftp://x",
                                "https://a b"})
        EXPECT_FALSE(opener.open(address)) << address;
    // Absence cannot be polled for, so a wrongly started script gets time to write its record
    // first.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(fs::exists(record()));
    EXPECT_TRUE(logged(log, "not opening \"-h\": only http://, https:// and market:// addresses are opened"));
}

TEST_F(DesktopOpenerTest, AMissingOpenerIsALogLine) {
    DesktopOpener opener(log, "wrapline-no-such-opener");
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_TRUE(logged(log, "cannot open \"https://example.com\": the opener \"wrapline-no-such-opener\" did not "
                            "start: No such file or directory"));
    EXPECT_FALSE(logged(log, "opened "));
}

}  // namespace
}  // namespace wrapline
