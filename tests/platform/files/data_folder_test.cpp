// The data folder on disk: each operation, the paths that would leave the
// folder, and writes that fail or are cut short.
#include "platform/files/data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "support/log_lines.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;
using testing::logged;

// Every file below `dir` with its bytes (links as their target text).
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // The iterator lists a link to a folder but does not descend into it, so the snapshot cannot
    // loop or list outside files twice.
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::string key = fs::relative(e.path(), dir).string();
        // Links are tested first because is_regular_file() follows them, and would record the
        // target's bytes instead of the link.
        if (e.is_symlink()) out[key] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) {
            std::ostringstream bytes;
            // An empty file inserts nothing and sets the stream's failbit, but str() still gives
            // the right answer, "".
            bytes << std::ifstream(e.path()).rdbuf();
            out[key] = bytes.str();
        }
        else out[key] = "(folder)";
    }
    return out;
}

// Members are built in the order declared: `files` takes `root` and `log`, so both must stay above
// it. The data folder is therefore made before SetUp runs, and `outside` beside it only in SetUp.
class DataFolderTest : public ::testing::Test {
protected:
    testing::TempDataFolder base;  // holds the data folder and a folder beside it
    fs::path root = base.path() / "data";
    fs::path outside = base.path() / "outside";
    Log log;
    DataFolder files{root.string(), log};

    void SetUp() override {
        fs::create_directories(outside);
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test looks at them.
        std::ofstream(outside / "secret.txt") << "keep me";
    }
    // The hidden files a write fills before its rename.
    std::vector<std::string> parts_left(const fs::path& dir) const {
        // Looks at one folder without descending, so callers pass the folder that holds the file
        // being written.
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".part-") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
};

TEST_F(DataFolderTest, EachOperationWorksOnPathsInsideTheFolder) {
    EXPECT_TRUE(fs::is_directory(root));  // made when missing
    EXPECT_TRUE(files.folder_exists(""));
    EXPECT_FALSE(files.folder_exists("CustomAds/Ad"));

    ASSERT_TRUE(files.make_folders("CustomAds/Ad"));
    EXPECT_TRUE(files.folder_exists("CustomAds"));
    EXPECT_TRUE(files.folder_exists("CustomAds/Ad/"));
    EXPECT_TRUE(files.make_folders("CustomAds/Ad"));  // already there

    // The length is given because the text starts with a NUL byte; without it the string would be
    // empty. The bytes count 1 + 1 + 5 + 1 + 6 = 14.
    const std::string video("\x00\x01video\xff bytes", 14);
    ASSERT_TRUE(files.write("CustomAds/Ad/Ad.mp4", video));
    EXPECT_TRUE(files.file_exists("CustomAds/Ad/Ad.mp4"));
    // A "." step and a doubled slash name the same file as the plain path.
    EXPECT_TRUE(files.file_exists("./CustomAds//Ad/Ad.mp4"));
    EXPECT_FALSE(files.folder_exists("CustomAds/Ad/Ad.mp4"));
    EXPECT_FALSE(files.file_exists("CustomAds/Ad"));
    EXPECT_EQ(files.read("CustomAds/Ad/Ad.mp4"), video);
    EXPECT_EQ(base.read("data/CustomAds/Ad/Ad.mp4"), video);
    // The expected path is built from the canonical root, since the temporary folder may itself be
    // reached through a link.
    EXPECT_EQ(files.full_path("CustomAds/Ad/Ad.mp4"), (fs::canonical(root) / "CustomAds/Ad/Ad.mp4").string());
    EXPECT_EQ(files.full_path(""), fs::canonical(root).string());

    // Shorter than the first content, so bytes left over from the old file would show up in the
    // read.
    ASSERT_TRUE(files.write("CustomAds/Ad/Ad.mp4", "shorter"));
    EXPECT_EQ(files.read("CustomAds/Ad/Ad.mp4"), "shorter");
    ASSERT_TRUE(files.write("empty", ""));
    EXPECT_EQ(files.read("empty"), "");
    EXPECT_TRUE(parts_left(root / "CustomAds/Ad").empty());

    ASSERT_TRUE(files.remove("CustomAds/Ad/Ad.mp4"));
    EXPECT_FALSE(files.file_exists("CustomAds/Ad/Ad.mp4"));
    EXPECT_TRUE(files.folder_exists("CustomAds/Ad"));
    // Neither success nor a plain "no" from file_exists or folder_exists writes a log line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataFolderTest, LinksThatStayInsideAreFollowed) {
    ASSERT_TRUE(files.make_folders("real"));
    ASSERT_TRUE(files.write("real/f", "x"));
    // A relative target is resolved from the folder holding the link, so "real" means `root`/real.
    fs::create_directory_symlink("real", root / "alias");
    EXPECT_EQ(files.read("alias/f"), "x");
    EXPECT_TRUE(files.write("alias/g", "y"));
    EXPECT_EQ(base.read("data/real/g"), "y");
    EXPECT_EQ(files.full_path("alias/g"), (fs::canonical(root) / "real/g").string());
}

// One row of the table below. `act` returns true on success, so a read is reduced to has_value(),
// and `line` needs to be just a part of the logged text.
struct Failure {
    const char* what;
    std::function<bool(DataFolder&)> act;
    const char* line;
};

TEST_F(DataFolderTest, FailuresAreFalseWithALineNamingPathAndCause) {
    ASSERT_TRUE(files.make_folders("folder/inner"));
    ASSERT_TRUE(files.write("file", "x"));
    const Failure cases[] = {
        {"read a missing file", [](DataFolder& f) { return f.read("missing").has_value(); },
         "cannot read \"missing\": No such file or directory"},
        {"read a folder", [](DataFolder& f) { return f.read("folder").has_value(); },
         "cannot read \"folder\": Is a directory"},
        {"write into a missing folder", [](DataFolder& f) { return f.write("nowhere/x", "x"); },
         "cannot write \"nowhere/x\": No such file or directory"},
        {"write below a file", [](DataFolder& f) { return f.write("file/x", "x"); },
         "cannot write \"file/x\": Not a directory"},
        {"write the folder itself", [](DataFolder& f) { return f.write("", "x"); },
         "refused to write \"\": that is the data folder itself"},
        {"delete a missing file", [](DataFolder& f) { return f.remove("missing"); },
         "cannot delete \"missing\": No such file or directory"},
        {"delete a folder", [](DataFolder& f) { return f.remove("folder/inner"); },
         "cannot delete \"folder/inner\": Is a directory"},
        {"make a folder where a file is", [](DataFolder& f) { return f.make_folders("file"); },
         "cannot make the folder \"file\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = log.lines().size();
        EXPECT_FALSE(c.act(files));
        // ASSERT rather than EXPECT, because back() below needs a line to exist. The exact count
        // also catches a cause reported twice.
        ASSERT_EQ(log.lines().size(), before + 1);
        EXPECT_NE(log.lines().back().text.find(c.line), std::string::npos) << log.lines().back().text;
    }
    // The refused delete and the refused folder creation must leave what was there as it was.
    EXPECT_TRUE(fs::is_directory(root / "folder/inner"));
    EXPECT_EQ(base.read("data/file"), "x");
}

TEST_F(DataFolderTest, PathsLeavingTheFolderAreRefusedAndNothingOutsideIsTouched) {
    fs::create_directory_symlink(outside, root / "out");           // a folder outside
    fs::create_symlink(outside / "secret.txt", root / "secret");    // a file outside
    // Nothing exists at the target, so a check of existing files alone would miss it, and a write
    // that followed the link would create `outside`/new.
    fs::create_symlink(outside / "new", root / "dangling");         // nothing yet, outside
    fs::create_symlink("../outside/new", root / "dangling_relative");
    fs::create_symlink(root / "dangling", root / "chain");          // a link to a link out
    std::ofstream(root / "target") << "inside";
    fs::create_symlink(root / "target", outside / "back");          // out, and back in
    // The route is bounce, then outside/back, then target. It ends inside the folder but is
    // refused all the same, since the path passes through a link outside.
    fs::create_symlink(outside / "back", root / "bounce");
    fs::create_directory_symlink("out/", root / "slash");           // out, through a slash
    const std::string outside_file = (outside / "secret.txt").string();
    // Covers climbing with "..", absolute paths, links out at the end or in the middle of a path,
    // and an embedded NUL, which needs the explicit length 3 to survive.
    const std::string escaping[] = {
        "../x", "a/../../x", "..", "./../outside/secret.txt", outside_file, "/", "out", "out/secret.txt",
        "out/new/x", "secret", "dangling", "dangling/x", "dangling_relative", "chain", "chain/x", "out/back",
        "bounce", "slash", "slash/", "slash/secret.txt",
        std::string("a\0b", 3),
    };
    // Taken once the links are in place, and over `base` rather than `root`, so a change on either
    // side of the boundary shows.
    const auto before = snapshot(base.path());
    for (const std::string& path : escaping) {
        SCOPED_TRACE(path);
        const size_t lines = log.lines().size();
        EXPECT_FALSE(files.file_exists(path));
        EXPECT_FALSE(files.folder_exists(path));
        EXPECT_FALSE(files.make_folders(path));
        EXPECT_FALSE(files.read(path).has_value());
        EXPECT_FALSE(files.write(path, "overwritten"));
        EXPECT_FALSE(files.remove(path));
        EXPECT_EQ(files.full_path(path), "");
        // Seven calls were made above, and a refusal is logged even by the lookups that stay
        // silent for a missing path.
        ASSERT_EQ(log.lines().size(), lines + 7);  // one line each
        for (size_t i = lines; i < log.lines().size(); ++i)
            EXPECT_NE(log.lines()[i].text.find("data folder: refused to "), std::string::npos) << log.lines()[i].text;
    }
    EXPECT_EQ(snapshot(base.path()), before);

    // Reading and looking only, outside any test folder.
    EXPECT_FALSE(files.read("/etc/passwd").has_value());
    EXPECT_FALSE(files.file_exists("/etc/passwd"));
    EXPECT_EQ(files.full_path("/etc/passwd"), "");
    EXPECT_TRUE(logged(log, "refused to read \"/etc/passwd\": it is absolute"));
    EXPECT_TRUE(logged(log, "refused to write \"../x\": it climbs out with \"..\""));
    EXPECT_TRUE(logged(log, "refused to write \"secret\": a link leads out of the data folder"));
    // The log shows the NUL as the four visible characters \x00, so the byte cannot cut the line
    // short.
    EXPECT_TRUE(logged(log, "refused to read \"a\\x00b\": it holds a NUL byte"));
}

TEST_F(DataFolderTest, AFailedWriteLeavesTheOldFileAndNoPartFile) {
    ASSERT_TRUE(files.write("state.json", "old bytes"));

    // The disk takes only so much (the file-size limit works even for root).
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The signal's default action ends the process. Ignored, it lets the oversized write return an
    // error that the code under test can report.
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 64 * 1024 = 65536 bytes against a limit of 4096, so the write fails partway. The result is
    // kept and checked later, because a failed check here would leave the limit in force for the
    // tests that follow.
    const bool written = files.write("state.json", std::string(64 * 1024, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_TRUE(logged(log, "cannot write \"state.json\": File too large"));
    EXPECT_EQ(files.read("state.json"), "old bytes");
    EXPECT_TRUE(parts_left(root).empty());

    // The rename fails: a folder with something in it is in the way.
    ASSERT_TRUE(files.make_folders("taken/inner"));
    EXPECT_FALSE(files.write("taken", "x"));
    EXPECT_TRUE(logged(log, "cannot write \"taken\""));
    EXPECT_TRUE(fs::is_directory(root / "taken/inner"));
    EXPECT_TRUE(parts_left(root).empty());
}

TEST_F(DataFolderTest, AReplacementInPiecesTakesTheNameOnlyWhenPutInPlace) {
    ASSERT_TRUE(files.write("video.mp4", "old"));
    {
        // The object owns the part file: leaving this scope without put_in_place() drops the
        // replacement.
        std::unique_ptr<FileReplacement> file = files.begin_replace("video.mp4");
        ASSERT_TRUE(file);
        // Filled and flushed from another thread, as a download is.
        std::thread([&] { EXPECT_TRUE(file->append("new ") && file->append("bytes") && file->flush()); }).join();
        // Even after a flush the name still leads to the old bytes; the new ones sit in the single
        // part file beside it.
        EXPECT_EQ(files.read("video.mp4"), "old");
        EXPECT_EQ(parts_left(root).size(), 1u);
    }
    // Dropped before it was put in place: nothing of it is left.
    EXPECT_EQ(files.read("video.mp4"), "old");
    EXPECT_TRUE(parts_left(root).empty());

    std::unique_ptr<FileReplacement> file = files.begin_replace("video.mp4");
    ASSERT_TRUE(file && file->append("new bytes"));
    EXPECT_TRUE(file->put_in_place());
    // Destroying the object after put_in_place() must not take away the file it just put there.
    file.reset();
    EXPECT_EQ(files.read("video.mp4"), "new bytes");
    EXPECT_TRUE(parts_left(root).empty());
    EXPECT_TRUE(log.lines().empty());

    // A refused path and a missing folder both give null at the start, before a caller has bytes
    // to append.
    EXPECT_EQ(files.begin_replace("../video.mp4"), nullptr);
    EXPECT_TRUE(logged(log, "refused to write \"../video.mp4\""));
    EXPECT_EQ(files.begin_replace("missing/video.mp4"), nullptr);
    EXPECT_TRUE(logged(log, "cannot write \"missing/video.mp4\": No such file or directory"));
}

TEST_F(DataFolderTest, AWriterKilledHalfwayLeavesTheOldFileWhole) {
    ASSERT_TRUE(files.write("state.json", "old bytes"));
    // The write runs in a child because it is meant to die; the parent then inspects what is left
    // on disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kernel stops this process in the middle of the write.
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        // The 65536 bytes below cross this limit, and with the default action restored the kernel
        // ends the child there.
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        Log child_log;
        DataFolder(root.string(), child_log).write("state.json", std::string(64 * 1024, 'n'));
        // Reached just when the limit did not kill the child, which the WIFSIGNALED check then
        // reports. _exit keeps the child from running on into the parent's checks or flushing its
        // copy of buffered output.
        _exit(0);
    }
    int status = 0;
    // Blocks until the child is gone, so the reads below cannot race with its write.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(files.read("state.json"), "old bytes");
    // A killed process runs no cleanup, so unlike a write that fails, this one leaves its part
    // file.
    EXPECT_EQ(parts_left(root).size(), 1u);  // what it filled, beside the old file
}

TEST_F(DataFolderTest, AFolderWithoutWritePermissionFailsWithTheCause) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    ASSERT_TRUE(files.make_folders("locked"));
    ASSERT_TRUE(files.write("locked/old", "old"));
    // Read and execute still allow lookups in the folder, but no new entry can be made there. The
    // old file's own permissions are unchanged, so it is the part file that cannot be created.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files.write("locked/old", "new"));
    // Write permission comes back before the checks, so that the folder can be emptied when the
    // test ends.
    fs::permissions(root / "locked", fs::perms::owner_all);
    EXPECT_TRUE(logged(log, "cannot write \"locked/old\": Permission denied"));
    EXPECT_EQ(files.read("locked/old"), "old");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeFailsEveryOperation) {
    Log other_log;
    // secret.txt is a regular file, so no folder can be made below it. Construction does not
    // throw; it logs the cause and leaves an object whose operations fail.
    DataFolder broken((outside / "secret.txt" / "data").string(), other_log);
    EXPECT_TRUE(logged(other_log, "cannot be used: Not a directory"));
    // An empty root marks the unusable folder. Even "", which names the data folder itself, then
    // does not exist.
    EXPECT_TRUE(broken.root().empty());
    EXPECT_FALSE(broken.write("x", "x"));
    EXPECT_FALSE(broken.folder_exists(""));
    EXPECT_TRUE(logged(other_log, "cannot write \"x\": the data folder could not be used"));
}

}  // namespace
}  // namespace wrapline
