// Part files of writes cut short by a kill, and how big the cache is.
#include "platform/files/stale_part_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/data_folder.h"
#include "support/log_lines.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// A process id that ran and has ended: its part files are stale.
pid_t ended_process() {
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the buffers it copied
    // from the test program, which would otherwise print output twice.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The wait above has collected the child. Until then it would remain as a zombie, whose id
    // still counts as that of an existing process.
    return child;
}

void put(const fs::path& file, size_t bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'p');
}

TEST(StalePartFiles, TheWritersIdIsReadOnlyFromAPartFilesName) {
    struct Case {
        const char* name;
        std::optional<pid_t> writer;
    };
    // A name needs a leading dot, a file name, the last ".part-", digits for the writer and
    // something after the final hyphen. In ".a.part-b.part-77-12" the first ".part-" belongs to
    // the file's own name, so the writer is 77. ".part-1-1" has no file name before the marker,
    // and 99999999999 is too large for a process id, so it is refused rather than cut down.
    for (const Case& c : {Case{".Kite.mp4.part-1234-0", 1234}, Case{".a.part-b.part-77-12", 77},
                          Case{".prefs.sqlite.part-9-3", 9}, Case{"Kite.mp4.part-1234-0", std::nullopt},
                          Case{".Kite.mp4.part-12x-0", std::nullopt}, Case{".Kite.mp4.part-1234-", std::nullopt},
                          Case{".Kite.mp4.part--0", std::nullopt}, Case{".Kite.mp4", std::nullopt},
                          Case{".part-1-1", std::nullopt}, Case{".K.part-99999999999-1", std::nullopt}})
        EXPECT_EQ(part_file_writer(c.name), c.writer) << c.name;
}

// Five kills left 7.5 MB of part files for good.
TEST(StalePartFiles, TheDataFolderDeletesThoseOfEndedWritersAsItStarts) {
    testing::TempDataFolder base;
    const fs::path root = base.path() / "data";
    const pid_t gone = ended_process();
    const std::string gone_id = std::to_string(gone), own_id = std::to_string(::getpid());
    const fs::path stale = root / "CustomAds/Kite" / (".Kite.mp4.part-" + gone_id + "-0");
    const fs::path stale_top = root / (".black-box.scn.part-" + gone_id + "-4");
    const fs::path running = root / "CustomAds/Kite" / (".Kite.mp4.part-" + own_id + "-0");
    const fs::path video = root / "CustomAds/Kite/Kite.mp4";
    // This one carries an ended writer's id but lacks the leading dot, so it may be a file
    // somebody named that way and has to stay.
    const fs::path look_alike = root / "CustomAds/Kite" / ("Kite.mp4.part-" + gone_id + "-0");
    put(stale, 5000);
    put(stale_top, 10);
    put(running, 7);
    put(video, 3);
    put(look_alike, 2);
    // A link is never followed: a part file it names outside stays.
    const fs::path outside = base.path() / "outside" / (".x.part-" + gone_id + "-1");
    put(outside, 1);
    // The link is a folder inside the root that leads to a stale part file outside it. Its name
    // would qualify for deletion, so only staying out of links saves it.
    fs::create_directory_symlink(outside.parent_path(), root / "CustomAds/away");

    Log log;
    // The sweep runs in the constructor, which is why every file is laid out before this line.
    DataFolder files(root.string(), log);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(stale_top));
    EXPECT_TRUE(fs::exists(running));  // this process may be writing it
    EXPECT_TRUE(fs::exists(video));
    EXPECT_TRUE(fs::exists(look_alike));
    EXPECT_TRUE(fs::exists(outside));
    // The two stale files have 5000 and 10 bytes, reported together in one line. The 7 bytes of
    // the running writer are not in the sum.
    EXPECT_EQ(testing::count_logged(log, "removed 2 part file(s) of writes cut short (5010 bytes)"), 1u);
}

TEST(DataFolderSizes, AFileOrAFolderCountsTheBytesOfItsFilesButNotOfLinks) {
    testing::TempDataFolder base;
    const fs::path root = base.path() / "data";
    put(root / "CustomAds/Kite/Kite.mp4", 100);
    put(root / "CustomAds/Orbit/Orbit.mp4", 20);
    put(base.path() / "outside/huge.bin", 5000);
    fs::create_directories(root / "CustomAds");
    fs::create_symlink(base.path() / "outside/huge.bin", root / "CustomAds/link.mp4");
    Log log;
    DataFolder files(root.string(), log);
    // The two videos make 100 + 20 = 120; the 5000 bytes behind link.mp4 are left out.
    EXPECT_EQ(files.bytes_of("CustomAds"), 120u);
    EXPECT_EQ(files.bytes_of("CustomAds/Kite/Kite.mp4"), 100u);
    // A path that does not exist counts as 0 bytes, while one that leaves the data folder gives no
    // number at all, so a caller can tell nothing there from not allowed.
    EXPECT_EQ(files.bytes_of("CustomAds/Missing"), 0u);
    EXPECT_EQ(files.bytes_of("../outside"), std::nullopt);
}

}  // namespace
}  // namespace wrapline
