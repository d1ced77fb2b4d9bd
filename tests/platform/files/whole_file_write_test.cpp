// A file written whole or not at all, through no link, on a real folder.
#include "platform/files/whole_file_write.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "support/no_room_child.h"
#include "support/temp_data_folder.h"
#include "support/file_bytes.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

using testing::bytes_of;
const auto put = testing::put_bytes;
// Anything in the folder besides the names given.
std::vector<std::string> others_in(const fs::path& folder, std::set<std::string> known) {
    // Only the folder itself is listed, not what lies below it. With an empty set of names it
    // returns everything in the folder.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!known.contains(entry.path().filename().string())) found.push_back(entry.path().filename().string());
    return found;
}

TEST(WholeFileWrite, ReplacesTheFileAndLeavesNoPartFile) {
    testing::TempDataFolder data;
    const fs::path file = data.path() / "box.scn";
    // An empty text means success; a failure returns its reason as text.
    EXPECT_EQ(write_whole_file(file, "first"), "");
    EXPECT_EQ(write_whole_file(file, "second, longer"), "");
    // The last text is the shortest on purpose: writing over the old bytes without replacing the
    // file would leave a tail of "second, longer" behind the 3.
    EXPECT_EQ(write_whole_file(file, "3"), "");
    EXPECT_EQ(bytes_of(file), "3");
    EXPECT_EQ(others_in(data.path(), {"box.scn"}), std::vector<std::string>{});
}

TEST(WholeFileWrite, ALinkInItsPlaceIsReplacedNeverWrittenThrough) {
    testing::TempDataFolder data, elsewhere;
    const fs::path target = elsewhere.path() / "someone-elses.txt";
    put(target, "not yours");
    const fs::path file = data.path() / "box.scn";
    fs::create_symlink(target, file);
    // Opening the path for writing would follow the link and overwrite the other folder's file.
    // Putting a new file in its place swaps out the link itself.
    EXPECT_EQ(write_whole_file(file, "the box"), "");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(bytes_of(file), "the box");
    EXPECT_EQ(bytes_of(target), "not yours");
}

TEST(WholeFileWrite, NoRoomLeavesTheOldFileWholeAndNoPartFile) {
    testing::TempDataFolder data;
    const fs::path file = data.path() / "box.scn";
    put(file, "the old box");
    // 64 KiB are written against a limit of 4096, so the write fails part of the way through. What
    // the lambda prints comes back in r.out and what it returns in r.status, so the error text is
    // compared here and not inside the lambda.
    const testing::NoRoomResult r = testing::with_no_room(4096, [&] {
        std::printf("%s", write_whole_file(file, std::string(64 * 1024, 'n')).c_str());
        return 0;
    });
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "File too large");
    EXPECT_EQ(bytes_of(file), "the old box");
    EXPECT_EQ(others_in(data.path(), {"box.scn"}), std::vector<std::string>{});
}

// A writer killed between its part file and the rename leaves the part file;
// the next writer's start clears those whose process is gone.
TEST(WholeFileWrite, PartFilesOfWritersThatAreGoneAreCleared) {
    testing::TempDataFolder data;
    const fs::path file = data.path() / "box.scn";
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    // Waiting collects the child, so its id no longer belongs to any process when the clearing
    // looks for the writer.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string mine = ".box.scn.part-" + std::to_string(getpid()) + "-7";
    const std::string theirs = ".box.scn.part-" + std::to_string(gone) + "-0";
    // The part after the writer's id need not be a number: this file is cleared just as the one
    // ending in -0 is.
    const std::string theirs_crash = ".box.scn.part-" + std::to_string(gone) + "-crash";
    for (const std::string& name : {mine, theirs, theirs_crash, std::string(".other.scn.part-") + std::to_string(gone) + "-0",
                                    std::string(".box.scn.part-x-0"), std::string("box.scn")})
        put(data.path() / name, "x");
    // The clearing is for one target only. The stale part of other.scn stays although its writer
    // is gone, and so do this process's own part and the name whose writer is not a number.
    remove_stale_part_files(file);
    std::vector<std::string> left = others_in(data.path(), {});
    // A folder is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {mine, ".box.scn.part-x-0", ".other.scn.part-" + std::to_string(gone) + "-0",
                                         "box.scn"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

}  // namespace
}  // namespace wrapline
