// Reading a file named from outside: only a regular file of bounded size,
// and never an open that blocks.
#include "engine/core/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace wrapline {
namespace {

namespace fs = std::filesystem;

class BoundedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("wrapline-bounded-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    // Both tests that make a FIFO use the same name, and mkfifo fails on a name that exists, so
    // the folder must go after each test.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(BoundedFileTest, ReadsOnlyRegularFilesUpToTheLimit) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is read.
    std::ofstream(dir / "ten") << "0123456789";
    std::ofstream(dir / "empty").close();
    fs::create_directories(dir / "folder");
    // Nothing ever writes to this FIFO: a plain blocking open for reading would wait here forever
    // instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
    struct Case {
        std::string path;
        // The limit is inclusive: ten bytes pass with a limit of 10, and with 9 they give an error
        // and no text.
        size_t limit;
        std::string text;
        std::string error;
        // True just for the missing file; the other refusals are about what the file is or how big
        // it is.
        bool cannot_open;
    } cases[] = {
        {(dir / "ten").string(), 10, "0123456789", "", false},
        {(dir / "empty").string(), 10, "", "", false},
        {(dir / "ten").string(), 9, "", "bigger than 9 bytes", false},
        {(dir / "missing").string(), 10, "", "No such file or directory", true},
        {(dir / "folder").string(), 10, "", "a folder, not a file", false},
        {(dir / "fifo").string(), 10, "", "not a regular file (a FIFO)", false},
        {(dir / "link-to-fifo").string(), 10, "", "not a regular file (a FIFO)", false},
        {"/dev/zero", 10, "", "not a regular file (a device)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BoundedFile file = read_bounded_file(c.path, c.limit);
        EXPECT_EQ(file.text, c.text);
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.cannot_open, c.cannot_open);
    }
}

// A file of the kernel's that says it is empty but is not (size 0 in stat)
// is read to its end, still within the limit.
TEST_F(BoundedFileTest, AFileLongerThanItsStatedSizeIsStillBounded) {
    BoundedFile small = read_bounded_file("/proc/self/status", 1 << 20);
    EXPECT_TRUE(small.ok()) << small.error;
    EXPECT_NE(small.text.find("Name:"), std::string::npos);
    // The stated size of 0 is within 16, so a check of that alone would let the file through: the
    // bytes read have to be counted. Going over gives no text at all, not the first 16 bytes.
    BoundedFile cut = read_bounded_file("/proc/self/status", 16);
    EXPECT_EQ(cut.error, "bigger than 16 bytes");
    EXPECT_EQ(cut.text, "");
}

TEST_F(BoundedFileTest, AFileToWriteMustBeRegularWhenItIsThere) {
    std::ofstream(dir / "file").close();
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // An empty answer means no problem, both for a regular file and for a name not there yet,
    // which a write can create.
    EXPECT_EQ(unwritable_file_problem((dir / "file").string()), "");
    EXPECT_EQ(unwritable_file_problem((dir / "new").string()), "");
    EXPECT_EQ(unwritable_file_problem((dir / "fifo").string()), "not a regular file (a FIFO)");
    EXPECT_EQ(unwritable_file_problem(dir.string()), "a folder, not a file");
}

}  // namespace
}  // namespace wrapline
