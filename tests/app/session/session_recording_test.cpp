// A recording is written whole by replacement, and ends with the line the
// runner requires: a file cut anywhere short of it is refused, never replayed
// in part as "passed".
#include "app/session/session_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/no_room_child.h"
#include "support/temp_data_folder.h"
#include "support/file_bytes.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

using testing::bytes_of;
SessionRecording played() {
    RecordedStage stage;
    stage.prefs["CurrentLevelNo"] = 4;
    SessionRecording rec(stage);
    rec.ad_answered({AdNetwork::Google1, AdFormat::Interstitial}, {AdAnswer::Kind::Fill, 1.5});
    rec.idle_frames(413);
    rec.step(PressPoint{0, -0.078});
    rec.step(Release{});
    rec.idle_frames(18);
    rec.step(ExpectScene{3});
    rec.step(Quit{});
    return rec;
}

TEST(SessionRecordingFile, AWholeRecordingParsesAndEveryCutOneIsRefused) {
    const std::string text = played().text();
    ASSERT_TRUE(text.starts_with("recording\n")) << text;
    ASSERT_TRUE(text.ends_with("quit\nend\n")) << text;
    const ScenarioParseResult whole = parse_scenario_text(text, "rec.scn");
    ASSERT_TRUE(whole.ok()) << whole.error_text();

    const size_t after_boot = text.find("\nboot\n") + 6;
    int refused = 0;
    // Every cut from just after `boot` to the `end` line's last letter.
    for (size_t cut = after_boot; cut + 1 < text.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(text.size()));
        const ScenarioParseResult result = parse_scenario_text(text.substr(0, cut), "rec.scn");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error_text().find("has no `end` line: the file was cut short"), std::string::npos)
            << result.error_text();
        ++refused;
    }
    EXPECT_GT(refused, 40);
    // Only the last line break may go: the file is whole without it.
    EXPECT_TRUE(parse_scenario_text(text.substr(0, text.size() - 1), "rec.scn").ok());
}

TEST(SessionRecordingFile, AWriteWithNoRoomLeavesTheFileBefore) {
    testing::TempDataFolder folder;
    const fs::path file = folder.path() / "session.scn";
    std::ofstream(file) << "recording\nboot\nend\n";
    const std::string before = bytes_of(file);
    SessionRecording rec = played();
    for (int i = 0; i < 400; ++i) rec.step(PressPoint{i * 0.001, 1});
    const testing::NoRoomResult r =
        testing::with_no_room(4096, [&] { return write_recording(rec, file.string()) ? 1 : 0; });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(bytes_of(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "no part file left";

    // With room it is replaced whole; a link there is the player's own and is followed.
    const fs::path link = folder.path() / "latest.scn";
    fs::create_symlink(file, link);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(write_recording(rec, link.string()));
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("recorded the session to " + link.string()),
              std::string::npos);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytes_of(file), rec.text());
}

}  // namespace
}  // namespace wrapline
