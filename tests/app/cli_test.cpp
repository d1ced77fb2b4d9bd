// The command line's exit statuses and messages, run in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/cli.h"
#include "support/command_line.h"
#include "app/session/play_start.h"
#include "app/window/display_check.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// Runs in the test's own process, so gtest's capture catches what the command prints and changes
// to the environment reach it. The returned number is the exit status: 0 for success, 1 for a
// failed expectation, 2 for bad input.
const auto run = testing::run_wrapline;

// Gives each test an empty folder of its own, removed afterwards with whatever the command wrote
// there, and the shipped content to run against.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart.
        dir = fs::temp_directory_path() / ("wrapline-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the file under the test's folder, replacing one of the same name, and returns its
    // full path for use as an argument. The unnamed stream closes at the end of its statement, so
    // the text is on disk by then.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    const std::string content = WRAPLINE_SOURCE_DIR "/content";
    fs::path dir;
};

TEST_F(CliTest, CheckAcceptsTheShippedContent) { EXPECT_EQ(run({"check", "--content", content}), 0); }

TEST_F(CliTest, CheckRejectsBrokenFilesWithStatus2) {
    std::string broken = write("broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // The component type is known here and the text "soon" is what makes the file fail, so the
    // message has to go one level deeper and name the field.
    std::string missing_sprite = write("sprite.json", R"({"objects": [{"name": "A", "components": [
        {"type": "LoadingScene", "timeRemaining": "soon"}]}]})");
    ::testing::internal::CaptureStderr();
    // Both files go into one call: the lines expected below show that a broken first file does not
    // end the check of the second.
    EXPECT_EQ(run({"check", "--content", content, broken, missing_sprite}), 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.json: object 'A', component 'Nope': unknown component type"), std::string::npos) << err;
    EXPECT_NE(err.find("sprite.json: object 'A', component 'LoadingScene', field 'timeRemaining'"), std::string::npos) << err;
}

TEST_F(CliTest, RunReportsFailedExpectationsWithStatus1AndBadScriptsWith2) {
    // Opening scene 0 and running no frame leaves scene 0 in place, so the expectation on the
    // script's second line fails. That is a script that was understood and did not hold, hence
    // status 1.
    std::string failing = write("failing.scn", "open 0\nexpect scene 2\n");
    // "two" is no number, so the script cannot be read at all, which gives status 2 instead of 1.
    std::string bad = write("bad.scn", "open 0\nexpect scene two\n");
    std::string good = write("good.scn", "open 0\nrun 0.1\nexpect scene 0\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"run", "--content", content, failing}), 1);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("failing.scn:2: expected scene 2, found scene 0"), std::string::npos) << out;
    EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << out;

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The readable script still runs and counts as passed, the unreadable one counts as failed,
    // and the worse outcome sets the status of the whole call.
    EXPECT_EQ(run({"run", "--content", content, good, bad}), 2);
    out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.scn:2:"), std::string::npos) << err;
    EXPECT_NE(out.find("1 passed, 1 failed"), std::string::npos) << out;
}

TEST_F(CliTest, UnknownOptionIsBadInput) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--frobnicate"}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown option --frobnicate"), std::string::npos);
}

TEST_F(CliTest, ConfigNamesTheRemoteConfigurationAndABadOneIsBadInput) {
    // One slot is enough for a scenario run. Play is stricter and wants all 26, as
    // AConfigThePluginWouldRefuseIsBadInputInPlay shows.
    std::string good = write("config.json", R"({"GoogleInter2": "sim-google1-interstitial"})");
    std::string broken = write("broken.json", R"({"GoogleInter9": "x"})");
    std::string missing = (dir / "missing.json").string();
    // The same refusal is asked of play, run and shot, with an option lacking its value, an
    // unknown slot and an absent file.
    struct Case { std::vector<std::string> args; std::string message; } cases[] = {
        {{"--config"}, "--config needs a file"},
        {{"--config", broken, "--headless", "--seconds", "0"}, broken + ": GoogleInter9: not a slot of the remote configuration"},
        {{"run", write("ok.scn", "open 0\n"), "--config", missing}, missing + ": cannot be read"},
        {{"shot", "x.png", "--scene", "0", "--config", broken}, "GoogleInter9"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.args), 2) << c.message;
        std::string err = ::testing::internal::GetCapturedStderr();
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");  // nothing ran
    }
    // A good one is the configuration in use: its slot makes the first set's unit the second set's.
    std::string scn = write("second.scn",
                            "ads google2.interstitial fill 0\n"
                            "open \"" WRAPLINE_SOURCE_DIR "/tests/scenarios/ads_demo.json\"\n"
                            "call Ads DemoAds.RequestInterstitial\n"
                            "frames 1\n"
                            "expect ad google2.interstitial loaded\n");
    ::testing::internal::CaptureStdout();
    // The script sets google2.interstitial to fill 0 and still expects it loaded, so the pass
    // rests on the unit that GoogleInter2 names in this file.
    EXPECT_EQ(run({"run", scn, "--config", good, "--content", content}), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("1 passed, 0 failed"), std::string::npos) << out;
}

// Every file the game reads must be a regular file of bounded size, and is
// opened without blocking: a FIFO, a device or a folder is named as such.
TEST_F(CliTest, FilesThatAreNoRegularFilesAreBadInput) {
    const std::string fifo = (dir / "fifo").string();
    // Nobody opens the other end of this FIFO, so an ordinary blocking open would wait forever. If
    // this test hangs, some path opens a file before looking at what it is.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir / "folder").string();
    fs::create_directories(folder);
    const std::string big = (dir / "big.json").string();
    // resize_file needs a file that exists, so an empty one is made first.
    std::ofstream(big).close();
    // 2 << 20 is 2097152 bytes, twice the limit of 1 << 20. The content is no JSON either, but the
    // size has to be what is reported.
    fs::resize_file(big, 2 << 20);
    // A content whose build list or ads profile is a FIFO.
    const fs::path fifo_list = dir / "fifo-list";
    fs::create_directories(fifo_list);
    ASSERT_EQ(::mkfifo((fifo_list / "build.json").c_str(), 0600), 0);
    const fs::path fifo_profile = dir / "fifo-profile";
    fs::create_directories(fifo_profile);
    // This content is complete apart from its ads profile, so the FIFO in that place is the one
    // thing the run can complain about.
    std::ofstream(fifo_profile / "build.json") << R"({"scenes": ["one.json"]})";
    std::ofstream(fifo_profile / "one.json") << R"({"objects": [{"name": "A"}]})";
    ASSERT_EQ(::mkfifo((fifo_profile / "ads-profile.json").c_str(), 0600), 0);
    const std::string data = (dir / "data").string();
    const std::vector<std::string> play = {"--headless", "--seconds", "0.1", "--content", content, "--data-dir", data};
    // Takes its first list by value, so the shared play arguments stay unchanged from case to
    // case.
    auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        std::vector<std::string> args;
        // Differs by case because a bad ads profile is no reason to stop: play goes on with the
        // built-in one and returns 0, while the other files end the command with 2.
        int status;
        std::string message;  // on stderr, or stdout (the log) for play
    } cases[] = {
        {with(play, {"--config", "/dev/zero"}), 2, "/dev/zero: not a regular file (a device)"},
        {with(play, {"--config", fifo}), 2, fifo + ": not a regular file (a FIFO)"},
        {with(play, {"--config", folder}), 2, folder + ": a folder, not a file"},
        {with(play, {"--config", big}), 2, big + ": bigger than 1 MB"},
        {{"check", "--content", content, "/dev/zero"}, 2, "/dev/zero: the scene file is not a regular file (a device)"},
        {{"check", "--content", content, fifo}, 2, fifo + ": the scene file is not a regular file (a FIFO)"},
        {{"check", "--content", fifo_list.string()}, 2, "build.json: no build list (not a regular file (a FIFO))"},
        {with(play, {fifo}), 2, fifo + ": the scene file is not a regular file (a FIFO)"},
        {with(play, {"/dev/zero"}), 2, "/dev/zero: the scene file is not a regular file (a device)"},
        {with(play, {"--record", fifo}), 2, "cannot write the recording to " + fifo + ": it is not a regular file (a FIFO)"},
        {{"--headless", "--seconds", "0.1", "--content", fifo_profile.string(), "--data-dir", data}, 0,
         "ads-profile.json: not a regular file (a FIFO); using the built-in one"},
        {{"run", "--content", content, fifo}, 2, fifo + ": cannot read the scenario file: it is not a regular file (a FIFO)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.args), c.status);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        // Joined because refusals are printed on stderr, while the note about the ads profile is
        // in the log on stdout.
        EXPECT_NE((err + out).find(c.message), std::string::npos) << err << out;
    }
}

// In play the plugin reads the file of --config itself: what it would refuse
// is refused at once, with its cause, instead of a start without ads.
TEST_F(CliTest, AConfigThePluginWouldRefuseIsBadInputInPlay) {
    std::ifstream shipped(content + "/remote-config.json");
    // The extra parentheses round the first argument keep this from being read as the declaration
    // of a function.
    const std::string whole((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    std::string short_one = whole;
    const size_t last = short_one.find("\"UltimateOffer\"");
    ASSERT_NE(last, std::string::npos);
    // Cuts from the comma before the last slot up to the end of its line. Taking that comma along
    // leaves valid JSON: two lines "A": "x", and "UltimateOffer": "y" become the single line "A":
    // "x". So the file fails for its 25 texts and not for its syntax. This relies on UltimateOffer
    // being the last entry.
    short_one.erase(short_one.rfind(',', last), short_one.find('\n', last) - short_one.rfind(',', last));
    const std::string twenty_five = write("25.json", short_one);
    // The three bytes are the UTF-8 byte-order mark. The rest is the shipped file unchanged, so
    // the mark alone causes the refusal.
    const std::string bom = write("bom.json", "\xEF\xBB\xBF" + whole);
    const std::string data = (dir / "data").string();
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {twenty_five, twenty_five + ": has 25 of 26 texts; the plugin needs every slot, missing UltimateOffer"},
        {bom, bom + ": starts with a byte-order mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({"--headless", "--seconds", "1", "--content", content, "--data-dir", data, "--config", c.file}), 2);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");  // nothing ran
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(CliTest, HelpShowsTheUsageAndSucceeds) {
    // Help that was asked for is normal output: it goes to stdout, leaves stderr empty and returns
    // 0.
    for (const char* help : {"--help", "-h"}) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({help}), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("usage: wrapline"), std::string::npos);
    }
}

TEST_F(CliTest, StatsPrintTheFrameFiguresWhenHeadlessPlayEnds) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--seconds", "1", "--stats", "--content", content, "--data-dir",
                   (dir / "data").string()}),
              0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // One second of game time at 60 frames a second, all of it recent.
    EXPECT_NE(out.find("stats: 60 frames\n"), std::string::npos) << out;
    // The measured times differ from run to run, so just the fixed words around them are compared.
    EXPECT_NE(out.find("stats: frame cpu ms: mean "), std::string::npos) << out;
    // The line break inside the searched text ties two lines together: the first must end with the
    // span and its frame count, and the wall time line must follow directly.
    EXPECT_NE(out.find("over the last 5 s (60 frames)\nstats: frame wall ms: mean "), std::string::npos) << out;
    // Headless play draws nothing.
    EXPECT_NE(out.find("stats: draw calls: mean 0.0, last frame 0\n"), std::string::npos) << out;
    // The figures come last, after the game's own lines.
    EXPECT_EQ(out.substr(out.rfind("stats: ")).find('\n'), out.substr(out.rfind("stats: ")).size() - 1) << out;

    ::testing::internal::CaptureStdout();
    // The same kind of run without the option, to show that the figures are not printed by
    // default.
    EXPECT_EQ(run({"--headless", "--seconds", "0.1", "--content", content, "--data-dir", (dir / "data").string()}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("stats: "), std::string::npos) << "only when asked";
}

TEST_F(CliTest, StatsAreForPlayOnly) {
    const std::string scenario = write("s.scn", "open 0\n");
    ::testing::internal::CaptureStderr();
    // The scenario itself is valid, so the refusal comes from the option being used with run.
    EXPECT_EQ(run({"run", "--stats", scenario}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--stats is for play (window or headless)"),
              std::string::npos);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("[--stats]"), std::string::npos);
}

TEST_F(CliTest, OutOfRangeNumbersAreBadInput) {
    // The first list spells out its type because the loop deduces the element type from it; the
    // bare braces after it have no type of their own. The values cover a number too big for an
    // integer (1e30), no number at all (nan) and a scene index that is not whole (2.5).
    for (std::vector<std::string> args : {std::vector<std::string>{"shot", "x.png", "--scene", "1e30"},
                                          {"shot", "x.png", "--scene", "nan"},
                                          {"shot", "x.png", "--scene", "2.5"},
                                          {"--seed", "1e30"},
                                          {"--seed", "nan"},
                                          // Decimal only: strtod's hexadecimal and blanks are refused.
                                          {"--headless", "--seconds", "0x10"},
                                          {"--headless", "--seconds", " 5"},
                                          {"--seed", "0x10"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), 2) << args[args.size() - 1];
        // Just the words the messages for --scene, --seed and --seconds have in common.
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("needs a"), std::string::npos);
    }
}

TEST_F(CliTest, RecordWritesTheSessionForRunToReplayAndIsForPlayOnly) {
    // The last case names a folder that does not exist: recording does not create it, and the
    // command says so before it plays, which the empty stdout below confirms.
    struct Case { std::vector<std::string> args; std::string message; } cases[] = {
        {{"--record"}, "--record needs a file"},
        {{"run", write("ok.scn", "open 0\n"), "--record", "x.scn"}, "--record is for play"},
        {{"--headless", "--seconds", "1", "--record", (dir / "no" / "such" / "x.scn").string()},
         "cannot write the recording to " + (dir / "no" / "such" / "x.scn").string()},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.args), 2) << c.message;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.message;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
    const std::string file = (dir / "played.scn").string();
    ::testing::internal::CaptureStdout();
    // One second at 60 frames a second is 60 frames, and headless play has no input to record, so
    // the session should shrink to a single frames line.
    EXPECT_EQ(run({"--headless", "--seconds", "1", "--record", file, "--content", content, "--data-dir",
                   (dir / "data").string()}),
              0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("recorded the session to " + file), std::string::npos);
    std::stringstream text;
    // The unnamed stream lives until the end of this statement, long enough for its buffer to be
    // copied.
    text << std::ifstream(file).rdbuf();
    // The leading line break makes sure boot starts a line, whatever stands above it in the file.
    EXPECT_NE(text.str().find("\nboot\nframes 60\nquit\n"), std::string::npos) << text.str();
    ::testing::internal::CaptureStdout();
    // Closes the circle: what play wrote must be a script that run can read and pass.
    EXPECT_EQ(run({"run", file, "--content", content}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("1 passed, 0 failed"), std::string::npos);
}

// A time that is not finite, or absurdly long, would run until killed.
TEST_F(CliTest, TimesThatWouldNeverEndAreBadInput) {
    const std::string data = (dir / "data").string();
    // 86401 is one second more than a day (24 x 3600 = 86400), and -1 lies below zero. 1e308 is
    // finite, so a test for infinity alone would let it through.
    for (const char* seconds : {"nan", "inf", "-inf", "1e308", "86401", "-1"}) {
        SCOPED_TRACE(seconds);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({"--headless", "--seconds", seconds, "--content", content, "--data-dir", data}), 2);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("--seconds needs a number"), std::string::npos);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({"shot", (dir / "x.png").string(), "--scene", "0", "--at", seconds, "--content", content}), 2);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("--at needs a number"), std::string::npos);
    }
    // A run line in a script has a tighter limit than --seconds: 3600.5 is half a second over an
    // hour. 1e999 is too large for a double, so reading it gives no usable finite number.
    for (const char* seconds : {"1e9", "1e308", "3600.5", "nan", "inf", "1e999"}) {
        SCOPED_TRACE(seconds);
        const std::string scn = write("long.scn", std::string("open 0\nrun ") + seconds + "\n");
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({"run", "--content", content, "--data-dir", data, scn}), 2);
        ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The 2 is the script line of the run command, after open 0.
        EXPECT_NE(err.find("long.scn:2: run: SECONDS must be"), std::string::npos) << err;
    }
    // Frames and drag events are held to the same hour, at the script's rate.
    const struct {
        const char* script;
        const char* error;
    } frame_runs[] = {
        {"open 0\nframes 216001\n", "long.scn:2: frames: N must be at most 216000"},
        {"open 0\nframes 2147483647\n", "long.scn:2: frames: N must be at most 216000"},
        {"open 0\ndrag 1 2 216001\n", "long.scn:2: drag: N must be at most 216000"},
        {"fps 10\nopen 0\nframes 36001\n", "long.scn:3: frames: N must be at most 36000 (an hour at 10"},
    };
    for (const auto& c : frame_runs) {
        SCOPED_TRACE(c.script);
        const std::string scn = write("long.scn", c.script);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({"run", "--content", content, "--data-dir", data, scn}), 2);
        ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}

// Run in a child that, when the tests run as root, gives up root first: root
// reads any folder.
TEST_F(CliTest, AnUnreadableContentFolderNamesTheCause) {
    // The child may run as another user, who still has to enter this folder, read the script and
    // create err.txt in it.
    fs::permissions(dir, fs::perms::all);
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "build.json") << R"({"scenes": []})";
    // Taken away after build.json is written, since the test could no longer create the file
    // otherwise.
    fs::permissions(locked, fs::perms::none);
    const std::string scn = write("start.scn", "open 0\n");
    const std::string err_file = (dir / "err.txt").string();
    // Giving up root cannot be undone, so it happens in a child process and the other tests keep
    // their rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. 90 and 91 are statuses that run is not expected to return, so a failed preparation
        // is told apart from a wrong result.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        // The child writes to a file because the parent has to read the messages after the child
        // is gone.
        if (!std::freopen(err_file.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) ::_exit(91);
        const int code = run({"run", "--content", locked.string(), "--data-dir", (dir / "data").string(), scn});
        // _exit does not flush the C streams, so the messages are pushed out by hand. Leaving with
        // _exit also keeps the child from returning into gtest, where it would remove the shared
        // folder and go on with the remaining tests.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Put back once the child is done and before the checks on its status, so that TearDown can
    // remove the folder even when one of them ends the test.
    fs::permissions(locked, fs::perms::owner_all);
    // The exit status means something only if the child ended by itself; a signal would leave none
    // to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err_file);
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("build.json: no build list (Permission denied)"), std::string::npos) << err;
}

TEST_F(CliTest, HeadlessRunForSomeSecondsEnds) {
    ::testing::internal::CaptureStdout();
    // The time need not be a whole number of seconds.
    EXPECT_EQ(run({"--headless", "--seconds", "1.2", "--content", content, "--data-dir", (dir / "data").string()}), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("playing from build index 0 (scenes/loading.json)"), std::string::npos) << out;
}

// The whole boot: the loading scene asks the JVM's stand-in plugin, which
// reads the content's configuration; the first Google set's interstitial
// loads and the start menu opens.
TEST_F(CliTest, HeadlessPlayBootsThroughThePluginToTheStartMenu) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--seconds", "10", "--content", content, "--data-dir", (dir / "data").string()}), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    size_t at = 0;
    // Each search starts where the line before was found, so the lines must come in this order and
    // not merely be present.
    for (const char* line : {"playing from build index 0 (scenes/loading.json)", ">>>> callback success >> java.util.ArrayList",
                             "ironadssim-mediation-app-key", "Setid: the ad managers have the remote configuration",
                             "LoadAds: the first Google set", "[ads] google1.interstitial loaded",
                             "LoadingScene: loading the start menu"}) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << out;
    }
    // The start menu could also be reached by giving up on ads; this rules that way out.
    EXPECT_EQ(out.find("without ads"), std::string::npos) << out;
}

// The file of --config is the one the plugin reads: here its switches keep
// the start gate closed.
TEST_F(CliTest, ThePluginReadsTheFileOfConfig) {
    std::ifstream shipped(content + "/remote-config.json");
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // Both sides of std::pair become const char pointers, so texts of different lengths still form
    // one list. Each pair turns one switch of the shipped file round: OnVpn to true,
    // ServerCallTrue to false.
    for (auto [from, to] : {std::pair{"\"OnVpn\": \"false\"", "\"OnVpn\": \"true\""},
                            std::pair{"\"ServerCallTrue\": \"true\"", "\"ServerCallTrue\": \"false\""}}) {
        const size_t where = text.find(from);
        // Stops the test if the shipped file no longer spells the switch this way, instead of
        // going on with a file that was never changed.
        ASSERT_NE(where, std::string::npos) << from;
        text.replace(where, std::string(from).size(), to);
    }
    const std::string closed = write("closed.json", text);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--seconds", "5", "--content", content, "--data-dir", (dir / "data").string(),
                   "--config", closed}),
              0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("OnVpn----"), std::string::npos) << out;
    EXPECT_NE(out.find("keeps the start gate closed (OnVpn \"true\""), std::string::npos) << out;
    // With the gate closed the first Google set is never asked for, so its log line must be
    // missing.
    EXPECT_EQ(out.find("LoadAds"), std::string::npos) << out;
}

// In headless play nobody closes a full-screen ad: it earns its reward and
// closes by itself, after the profile's seconds (2 here), and the game resumes.
TEST_F(CliTest, HeadlessPlayEndsAFullScreenAdByItself) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--seconds", "3", "--content", WRAPLINE_SOURCE_DIR "/tests/render/ads_headless",
                   "--data-dir", (dir / "data").string()}),
              0);
    std::string out = ::testing::internal::GetCapturedStdout();
    size_t at = 0;
    // At 60 frames a second, frame 31 is 0.517 s and frame 32 is 0.533 s. The ad ends at frame
    // 152, which is 120 frames or 2 s after the pause. The last three lines share that frame, and
    // their order matters: the reward first, then the close, then the game going on.
    for (const char* line : {"0.517s f31  [ads] google1.rewarded shown", "0.533s f32  Ads paused",
                             "2.533s f152  Ads rewarded EarnedReward", "2.533s f152  Ads rewarded Closed",
                             "2.533s f152  Ads resumed"}) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << out;
    }
}

TEST_F(CliTest, PlayStartsAtBuildIndexZero) {
    std::string one = write("one.json", R"({"objects": [{"name": "A"}]})");
    // The test's own folder serves as the content here; the list names its scene relative to that
    // folder, and the first entry is build index 0.
    std::ofstream(dir / "build.json") << R"({"scenes": ["one.json"]})";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--headless", "--seconds", "0.1", "--content", dir.string(), "--data-dir", (dir / "data").string()}), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("playing from build index 0 (one.json)"), std::string::npos) << out;
}

TEST_F(CliTest, WithoutADisplayPlayRunsHeadlessAndSaysSo) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // An optional keeps a variable that was not set apart from one set to an empty text, so that
    // each can be put back as it was.
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        // The value is copied before the variable is removed, as the pointer from getenv may not
        // outlive the change.
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        ::unsetenv(n);
    }
    std::string why;
    EXPECT_FALSE(display_available(why));
    ::testing::internal::CaptureStdout();
    // No --headless here: the command has to choose that by itself when it finds no display.
    EXPECT_EQ(run({"--seconds", "0.1", "--content", content, "--data-dir", (dir / "data").string()}), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    // The environment belongs to the whole test process, so it is restored before the output is
    // judged. Variables that were not set before stay unset.
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
    EXPECT_NE(out.find("no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless"), std::string::npos)
        << out;
    EXPECT_NE(out.find("playing from build index 0"), std::string::npos) << out;
}

}  // namespace
}  // namespace wrapline
