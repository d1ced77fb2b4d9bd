// The black box on a real data folder: written whole by replacement, never
// through a link, and a write that finds no room leaves the box before it.
#include "app/session/black_box.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/scenario/scenario_script.h"
#include "engine/core/log.h"
#include "support/log_lines.h"
#include "support/no_room_child.h"
#include "support/temp_data_folder.h"
#include "support/file_bytes.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

using testing::bytes_of;
// Writes a short recorded session to a box file in a temporary folder and compares the file with
// the recording's own text, byte for byte. It goes through the ordinary write, a write that runs
// out of room, and the write made when a signal ends the process. The last two run apart from the
// checks, which then look at what was left on disk.
const auto put = testing::put_bytes;
// A session of a few steps.
SessionRecording played() {
    SessionRecording rec(RecordedStage{});
    rec.idle_frames(30);
    rec.step(PressPoint{0, -3.1});
    rec.step(Drag{-0.2, -2.99, 1});
    rec.step(Release{});
    rec.idle_frames(12);
    return rec;
}

TEST(BlackBoxFile, ALinkInItsPlaceIsMovedAsideAndNeverWrittenThrough) {
    testing::TempDataFolder data, elsewhere;
    const fs::path target = elsewhere.path() / "someone-elses.txt";
    put(target, "not yours");
    const fs::path box_path = data.path() / BlackBox::kFileName;
    fs::create_symlink(target, box_path);

    const SessionRecording rec = played();
    BlackBox box(rec, box_path.string());
    Log log;
    ASSERT_TRUE(box.write(log, "F12"));
    EXPECT_EQ(bytes_of(target), "not yours");
    EXPECT_FALSE(fs::is_symlink(box_path));
    EXPECT_EQ(bytes_of(box_path), rec.text());
    const fs::path moved = data.path() / "black-box.scn.bad-1";
    // This asks about the link itself and does not follow it. The link was renamed as it was, so
    // it still points to its target.
    EXPECT_TRUE(fs::is_symlink(moved));
    EXPECT_EQ(fs::read_symlink(moved), target);
    EXPECT_TRUE(testing::logged(log, "black box: " + box_path.string() +
                                           " was a link, never written through; moved it to " + moved.string()));
}

TEST(BlackBoxFile, AWriteWithNoRoomLeavesTheBoxBefore) {
    testing::TempDataFolder data;
    const fs::path box_path = data.path() / BlackBox::kFileName;
    const std::string before = "recording\nboot\nframes 3\nend\n";
    put(box_path, before);
    SessionRecording rec = played();
    // Four hundred presses, from 0 to 0.399 across, make the text too long for the limit given
    // below.
    for (int i = 0; i < 400; ++i) rec.step(PressPoint{i * 0.001, 1});  // more than the room there is
    const testing::NoRoomResult r = testing::with_no_room(4096, [&] {
        Log log;
        BlackBox box(rec, box_path.string());
        const bool written = box.write(log, "after an error line");
        // The log is local to this callback, so its lines are printed to reach the caller in
        // `r.out`.
        for (const LogLine& line : log.lines()) std::printf("%s\n", line.text.c_str());
        // A refused write is the expected end and gives status 0. A write that claimed success
        // would give 1 and fail the check on the status.
        return written ? 1 : 0;
    });
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("black box: could not write " + box_path.string() + " (after an error line): File too large"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(bytes_of(box_path), before);
    // The box is the one entry allowed, so a temporary file left by the failed write would make
    // the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 1) << "no part file left";
}

// The crash handler's own write: whole, ended, and by a rename that replaces
// a link in the box's place rather than writing where it points.
TEST(BlackBoxFile, ACrashSignalWritesTheWholeBoxByReplacement) {
    testing::TempDataFolder data, elsewhere;
    const fs::path target = elsewhere.path() / "someone-elses.txt";
    put(target, "not yours");
    const fs::path box_path = data.path() / BlackBox::kFileName;
    fs::create_symlink(target, box_path);
    const SessionRecording rec = played();

    // The signal has to end a process, so a child takes it. The child has its own copy of the
    // recording, and the parent lives on to look at the folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BlackBox box(rec, box_path.string());
        // The handler must be in place before the signal is raised, or the child would end without
        // writing a box.
        box.arm_for_crashes();
        raise(SIGABRT);
        // This is reached only if the signal did not end the child. The exit then counts as a
        // normal one, and the WIFSIGNALED check fails.
        _exit(0);
    }
    int status = 0;
    // Waiting comes before the file checks, as the box is complete for certain only once the child
    // has ended.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The child must still die of the same signal after the box is written, so the handler may not
    // swallow it.
    EXPECT_EQ(WTERMSIG(status), SIGABRT);

    EXPECT_EQ(bytes_of(target), "not yours");
    EXPECT_FALSE(fs::is_symlink(box_path));
    EXPECT_EQ(bytes_of(box_path), rec.text());
    EXPECT_TRUE(parse_scenario_text(bytes_of(box_path), box_path.string()).ok());
    // Here the link is replaced and not kept under another name, so one entry remains where the
    // ordinary write would leave two.
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 1) << "no part file left";
}

}  // namespace
}  // namespace wrapline
