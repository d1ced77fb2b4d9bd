// A live session (the window's input path: pointer events in screen pixels,
// F9's checks, the player's quit) recorded as a scenario and replayed: the
// replay's log matches the session's line for line, its checks hold, and the
// black box written on a fault line replays to the same fault.
#include "app/session/live_session.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/services/app_services.h"
#include "app/scenario/scenario_runner.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_input.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

const std::string kContent = WRAPLINE_SOURCE_DIR "/content";

// The digits after each "127.0.0.1:" and "port " as one N.
std::string without_ports(std::string text) {
    for (const std::string marker : {"127.0.0.1:", "port "}) {
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            const size_t from = at + marker.size();
            size_t to = from;
            while (to < text.size() && std::isdigit(static_cast<unsigned char>(text[to]))) ++to;
            // With no digits after the marker to equals from, and the text stays as it is. Without
            // this test replace would insert an N after any plain "port ".
            if (to > from) text.replace(from, to - from, "N");
        }
    }
    return text;
}

// What two runs may differ in: the data folder, the refusing port's number.
std::vector<std::string> comparable(const std::vector<LogLine>& lines) {
    std::vector<std::string> out;
    for (const LogLine& l : lines) {
        // The store's line names the data folder, and a replay has a temporary one of its own.
        // Black box lines are left out of both logs before they are compared.
        if (l.text.starts_with("store: progress kept in") || l.text.starts_with("black box:")) continue;
        out.push_back(without_ports(format_log_line(l)));
    }
    return out;
}

struct Replay {
    ScenarioOutcome outcome;
    std::vector<LogLine> log;
    std::string printed;
};

// Plays a script the way a saved scenario file is played: written to a temporary folder, parsed,
// run, with the runner's output caught in memory for the failure messages. A script that does not
// parse fails the test and gives back an empty Replay, as there is no scenario to run.
Replay replay(const std::string& script, const std::string& content = kContent) {
    testing::TempDataFolder folder;
    const std::string file = (fs::path(folder.path()) / "played.scn").string();
    std::ofstream(file) << script;
    Replay r;
    ScenarioParseResult parsed = parse_scenario(file);
    EXPECT_TRUE(parsed.ok()) << parsed.error_text() << script;
    if (!parsed.ok()) return r;
    RunnerOptions options;
    options.content_dir = content;
    options.echo_log = false;
    char* buffer = nullptr;
    size_t size = 0;
    options.out = open_memstream(&buffer, &size);
    // The lines are taken in on_finish because the Runtime that holds the log belongs to the run
    // and is out of reach once run_scenario returns.
    options.on_finish = [&r](Runtime& rt) { r.log = rt.log().lines(); };
    // Without this the log may let go of lines that no later check reads, and the comparison line
    // by line would miss them.
    options.keep_log = true;
    r.outcome = run_scenario(*parsed.scenario, options);
    // open_memstream sets buffer and size for good only when the stream is flushed or closed, so
    // the close comes before the assign. The buffer is then the caller's to free.
    std::fclose(options.out);
    r.printed.assign(buffer, size);
    std::free(buffer);
    return r;
}

class LiveSessionTest : public ::testing::Test {
protected:
    // The data folder is the fixture's, so a session finds what an earlier Runtime of the same
    // test stored there, and its black box lands where the test can look for it.
    LiveSessionOptions options(const std::string& content = kContent) {
        LiveSessionOptions o;
        o.runtime = app_runtime_options();
        o.runtime.content_dir = content;
        o.runtime.data_dir = data.path();
        o.ads = SdkMode::Headless;
        o.exact = true;
        o.arm_for_crashes = false;
        return o;
    }

    // Frames until `done` holds; false when `limit` frames did not do it.
    static bool frames_until(LiveSession& s, const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame and once more after the last. With a limit of
        // 3 that is up to three frames and four tests, so a condition met by the very last frame
        // still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            s.frame();
        }
        return done();
    }
    static void frames(LiveSession& s, int n) {
        for (int i = 0; i < n; ++i) s.frame();
    }
    // Takes a world point on the plane z = 0 to the screen pixels that move_to is given. The
    // camera is looked up at each call, so the answer fits the scene that is active now.
    static Vec2 screen_of(LiveSession& s, Vec2 world) {
        const Vec3 p = main_camera(s.runtime().world())->world_to_screen({world.x, world.y, 0});
        return {p.x, p.y};
    }
    // The pointer moved the way a finger does, one event a frame.
    static Vec2 drag(LiveSession& s, Vec2 from, Vec2 to, int events) {
        // Counting from 1 leaves out the starting point, where the pointer already is, and makes
        // the last fraction 1, so the drag ends on `to`. In ten events from x = 0 to x = -2 the
        // steps are 0.2 apart. Returning `to` lets the next leg start there.
        for (int i = 1; i <= events; ++i) {
            s.move_to(screen_of(s, from + (to - from) * (float(i) / float(events))));
            s.frame();
        }
        return to;
    }

    testing::TempDataFolder data;
};

// Plays from the first scene through the start menu to a won level, then holds the replay to the
// session twice: by the checks recorded in the script and by the two logs. Script and log are
// taken out inside the block, because the session is gone before the replay begins.
TEST_F(LiveSessionTest, ABootToAWonLevelReplaysToTheSameLogAndChecks) {
    {
        // Stored values the session starts from, one a text needing quotes.
        Runtime before(data.wire(app_runtime_options()));
        // The quotes inside the value must come out escaped in the recorded `pref` line, or the
        // script would not parse back to the same name. This Runtime ends with its block, before
        // the session opens the same folder.
        before.store().set_text("Player", "a \"quoted\" name");
    }
    std::string script;
    std::vector<LogLine> played;
    {
        LiveSession s(options());
        ASSERT_TRUE(s.start());
        Runtime& rt = s.runtime();
        ASSERT_TRUE(frames_until(s, [&] { return rt.scenes().active_index() == 1; }, 60 * 20));
        frames(s, 10);
        s.press({360, 630});  // the start menu's Play
        s.frame();
        s.release();
        s.frame();
        ASSERT_TRUE(frames_until(s, [&] { return rt.scenes().active_index() == 3; }, 60 * 5));
        frames(s, 6);
        GameObject* hand = rt.world().find("Hand");
        ASSERT_TRUE(hand);
        // The Hand's place is asked for in screen pixels, as the press takes them. The drag below
        // reckons in world units, so `at` starts from the object's own position instead.
        s.press(*rt.subsystem<PointerInput>()->screen_point_of(*hand));
        s.frame();
        Vec2 at{hand->position().x, hand->position().y};
        at = drag(s, at, {-2, -2}, 10);
        at = drag(s, at, {-2, 1.2f}, 15);
        drag(s, at, {-0.55f, 3.1f}, 15);
        frames(s, 3);
        s.release();
        // The frames after the release give the level time to reach its end. The checks added next
        // describe the state at that moment, and the win panel has to be up by then.
        frames(s, 200);
        s.add_checks();  // F9
        s.quit();
        script = s.recording().text();
        played = rt.log().lines();
    }
    // The line breaks inside these strings pin a match to whole lines: "\nexpect scene 3\n" is not
    // found in a line that says scene 30.
    for (const char* line : {"pref Player \"a \\\"quoted\\\" name\"\n", "config InterTimer=\"30\"\n", "\nboot\n",
                             "\npress 0 ", "\ndrag ", "\nrelease\n", "\nexpect scene 3\n",
                             "\nexpect active Canvas/WinPanel true\n", "\nexpect pref CurrentLevelNo 4\n", "\nquit\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;

    Replay r = replay(script);
    EXPECT_TRUE(r.outcome.passed()) << r.printed;
    EXPECT_GT(r.outcome.passed_checks, 3);
    const std::vector<std::string> want = comparable(played), got = comparable(r.log);
    // Runs to the longer of the two logs, so extra lines at either end are caught. With 5 lines
    // wanted and 7 got, it stops at i = 5 and shows the line the replay added. The first
    // difference ends the test, as what follows would only be shifted.
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        ASSERT_LT(i, want.size()) << "the replay goes on: " << got[i];
        ASSERT_LT(i, got.size()) << "the replay stops before: " << want[i];
        ASSERT_EQ(want[i], got[i]) << "line " << i;
    }
    // The shipped recorded scenario is made by this session.
    if (const char* out = std::getenv("WRAPLINE_WRITE_RECORDING")) std::ofstream(out) << script;
}

// A scene whose one button asks for a level the build does not have.
void write_fault_content(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/fault.json"]})";
    // The build list has one scene, so level 40 cannot be in it. Each temporary ofstream closes at
    // the end of its statement, which leaves both files complete before a session reads them.
    std::ofstream(dir / "scenes/fault.json") << R"({"name": "Fault", "objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "size": 5}]},
        {"name": "Loader", "components": [{"type": "Scence_Loader"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Go", "components": [{"type": "Button", "rect": [0, 0, 720, 1280], "onClick": [
                {"target": "@Loader", "component": "Scence_Loader", "call": "Load_Selected_Level", "arg": 40}]}]}]}]})";
}

TEST_F(LiveSessionTest, AFaultLineWritesABlackBoxThatReplaysToTheFault) {
    testing::TempDataFolder content;
    write_fault_content(content.path());
    std::string fault;
    std::string box;
    {
        LiveSession s(options(content.path()));
        ASSERT_TRUE(s.start());
        frames(s, 5);
        s.press({100, 100});
        s.frame();
        s.release();
        // The load may fail some frames after the click, so the log is read again after each
        // frame, for at most 120 frames. Should one frame bring several error lines, the last is
        // kept.
        for (int i = 0; i < 120 && fault.empty(); ++i) {
            s.frame();
            for (const LogLine& l : s.runtime().log().lines())
                if (l.level == LogLevel::Error) fault = l.text;
        }
        ASSERT_FALSE(fault.empty()) << "the button's load never failed";
        box = s.black_box().path();
        EXPECT_EQ(box, (fs::path(data.path()) / "black-box.scn").string());
        const std::vector<LogLine>& lines = s.runtime().log().lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text == "black box: wrote the session to " + box + " (after an error line)";
        }));
    }
    ASSERT_TRUE(fs::exists(box));
    std::stringstream text;
    text << std::ifstream(box).rdbuf();
    // The replay needs the same made-up content, as the recorded press only leads to the fault in
    // that scene. The error line does not by itself fail the run, so passed() and the search for
    // the line are separate checks.
    Replay r = replay(text.str(), content.path());
    EXPECT_TRUE(r.outcome.passed()) << r.printed;
    EXPECT_TRUE(std::any_of(r.log.begin(), r.log.end(), [&](const LogLine& l) { return l.text == fault; }))
        << "the replay did not reach: " << fault;
}

TEST(SessionRecordingTest, IdleFramesAndRepeatedFailuresFoldAndOldStepsGiveWayToNewOnes) {
    SessionRecording rec(RecordedStage{}, 64);
    rec.idle_frames(3);
    rec.step(Release{});
    rec.ad_answered({AdNetwork::Google1, AdFormat::Banner}, {AdAnswer::Kind::Fail, 0, 3});
    rec.ad_answered({AdNetwork::Google1, AdFormat::Banner}, {AdAnswer::Kind::Fail, 0, 3});
    rec.ad_answered({AdNetwork::Google1, AdFormat::Banner}, {AdAnswer::Kind::Fill, 0.25});
    rec.idle_frames(2);
    // The last two idle frames are not among the steps yet: they wait in pending_line, where more
    // idle frames could still join them. The ad answers are no steps either and go to the header,
    // where the two equal failures fold into one line with x2.
    EXPECT_EQ(rec.steps(), "frames 3\nrelease\n");
    EXPECT_EQ(rec.pending_line(), "frames 2\n");
    EXPECT_NE(rec.header().find("ads google1.banner fail 3 x2\nads google1.banner fill 0.25\nboot\n"),
              std::string::npos);
    EXPECT_FALSE(rec.cut());
    // Each of these lines takes 13 characters, so ten of them need 130 and at most four fit in the
    // limit of 64. The newest must survive and the header must say that steps were dropped.
    for (int i = 0; i < 10; ++i) rec.step(PressPoint{1.5, -2});
    EXPECT_TRUE(rec.cut());
    EXPECT_LE(rec.steps().size(), 64u);
    EXPECT_TRUE(rec.steps().ends_with("press 1.5 -2\n"));
    EXPECT_NE(rec.header().find("first steps were dropped"), std::string::npos);
}

}  // namespace
}  // namespace wrapline
