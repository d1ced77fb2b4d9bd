// The promotion server as a setting: --promo-server and the settings file
// (--settings, or settings.json in the data folder).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/cli.h"
#include "support/command_line.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

const auto run = testing::run_wrapline;

// Gives each test its own folder with an empty data folder inside, so a settings.json written by
// one test is not picked up by the next.
class CliSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("wrapline-cli-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The unnamed stream closes at the end of its statement, so the file is complete before its
    // path is handed to a command. The folder must already exist, since opening a file creates
    // none.
    std::string write(const fs::path& file, const std::string& text) {
        std::ofstream(file) << text;
        return file.string();
    }
    // Headless play to the start menu, whose feed names the address it asks.
    std::string play(std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless", "--seconds", "8", "--content", content,
                                         "--data-dir", (dir / "data").string()};
        // The test's own options come after the fixed ones.
        args.insert(args.end(), more.begin(), more.end());
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(run(args), 0);
        return ::testing::internal::GetCapturedStdout();
    }
    const std::string content = WRAPLINE_SOURCE_DIR "/content";
    fs::path dir;
};

TEST_F(CliSettingsTest, ThePromotionServerComesFromTheOptionOrTheSettingsFile) {
    // The search text is the base address with this directly behind it. The first address has no
    // slash at its end and the others do, yet each must come out with exactly one between the two
    // parts.
    const std::string feed = "api_cross_promotion.php?package=";
    std::string out = play({"--promo-server", "http://127.0.0.1:9/promo"});
    EXPECT_NE(out.find("http://127.0.0.1:9/promo/" + feed), std::string::npos) << out;

    // This file stays for the rest of the test, so the later plays also show that an option wins
    // over it.
    write(dir / "data/settings.json", R"({"promoServer": "http://127.0.0.1:9/from-file/"})");
    out = play({});
    EXPECT_NE(out.find("http://127.0.0.1:9/from-file/" + feed), std::string::npos) << out;
    // The option goes over the file.
    out = play({"--promo-server", "http://127.0.0.1:9/option/"});
    EXPECT_NE(out.find("http://127.0.0.1:9/option/" + feed), std::string::npos) << out;

    // Lies outside the data folder, so nothing but --settings leads to it.
    const std::string named = write(dir / "other.json", R"({"promoServer": "http://127.0.0.1:9/named/"})");
    out = play({"--settings", named});
    EXPECT_NE(out.find("http://127.0.0.1:9/named/" + feed), std::string::npos) << out;
}

TEST_F(CliSettingsTest, ABadAddressOrSettingsFileIsBadInput) {
    const std::string bad = write(dir / "bad.json", R"({"maxCacheMegabytes": -1})");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The --settings cases ask for zero seconds without a window, so a file accepted by mistake
    // ends at once with another status instead of playing on.
    const std::vector<Case> cases = {
        {{"--promo-server"}, "--promo-server needs an address"},
        {{"--promo-server", "ftp://promo.test/"}, "--promo-server: expected an http:// or https:// address"},
        {{"--settings", bad, "--headless", "--seconds", "0"}, bad + ": maxCacheMegabytes: expected a number from 1"},
        {{"--settings", (dir / "missing.json").string(), "--headless", "--seconds", "0"}, "missing.json: cannot be read"},
        {{"--settings", dir.string(), "--headless", "--seconds", "0"}, ": not a file"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.args), 2) << c.message;
        const std::string err = ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();
        // A part of the text is enough, since the temporary folder's path stands before some of
        // the messages.
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // A damaged settings file in the data folder stops the start with its cause.
    write(dir / "data/settings.json", "{not json");
    ::testing::internal::CaptureStderr();
    // No --settings here: the damaged file is found through the data folder alone.
    EXPECT_EQ(run({"--headless", "--seconds", "0", "--data-dir", (dir / "data").string()}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("settings.json: not JSON"), std::string::npos);
}

// A server that takes the connection and never says a word: the kernel
// completes the handshake into the backlog, nobody reads.
class SilentServer {
public:
    // The zeroed address asks for port 0, so the kernel picks a free one and getsockname reads it
    // back. If a call fails, port_ stays 0, which the test checks before it plays.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd_, 64) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(CliSettingsTest, HeadlessPlayEndsWhenTheServerNeverAnswers) {
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    // Each request gives up at its time-out, the frame waits no longer, and
    // the retries are spaced: 40 s of play asks a handful of times and ends.
    const std::string settings = write(dir / "fast.json", R"({"requestTimeoutSeconds": 1})");
    // The one-second time-out comes from the settings file and the address from the option, so
    // both are in use at once.
    std::vector<std::string> args = {"--headless", "--seconds", "40", "--content", content, "--data-dir",
                                     (dir / "data").string(), "--settings", settings, "--promo-server", server.url()};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run(args), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    size_t failures = 0;
    for (size_t at = out.find("not Work"); at != std::string::npos; at = out.find("not Work", at + 1)) ++failures;
    // Asking again straight after each one-second time-out would give close to 40 failures in 40
    // s. At most 8 shows that the retries are spaced, at least 3 that the game does keep asking.
    EXPECT_GE(failures, 3u) << out;
    EXPECT_LE(failures, 8u) << out;
    EXPECT_NE(out.find("40.000s"), std::string::npos) << "play did not reach its end";
}

}  // namespace
}  // namespace wrapline
