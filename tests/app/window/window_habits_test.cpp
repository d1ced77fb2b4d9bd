// The window's keys, the desktop habits on a stand-in window, and the
// window state kept for the next start.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/window_habits.h"
#include "app/window/window_keys.h"
#include "app/window/window_state.h"
#include "platform/files/data_folder.h"
#include "support/log_lines.h"
#include "support/temp_data_folder.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

// The defaults describe a plain first press, so a caller names just what differs: key(Enter, true)
// is Alt+Enter, and key(Escape, false, true) is a held Escape repeating.
WindowEvent key(WindowKeyCode code, bool alt = false, bool repeat = false) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::KeyDown;
    e.key = code;
    e.alt = alt;
    e.repeat = repeat;
    return e;
}

WindowEvent of_kind(WindowEvent::Kind kind) {
    WindowEvent e;
    e.kind = kind;
    return e;
}

TEST(WindowKeys, FullScreenAndBackKeys) {
    struct Case {
        const char* what;
        WindowEvent event;
        WindowKey expected;
    };
    // Enter appears with and without Alt because the modifier alone decides it. The repeating
    // Escape must give None, or holding the key down would go back again and again.
    const Case cases[] = {
        {"F11", key(WindowKeyCode::F11), WindowKey::ToggleFullScreen},
        {"Alt+Enter", key(WindowKeyCode::Enter, true), WindowKey::ToggleFullScreen},
        {"Enter alone", key(WindowKeyCode::Enter), WindowKey::None},
        {"Escape", key(WindowKeyCode::Escape), WindowKey::Back},
        {"the keyboard's back key", key(WindowKeyCode::Back), WindowKey::Back},
        {"Escape held, repeating", key(WindowKeyCode::Escape, false, true), WindowKey::None},
        {"F12, the black box's key", key(WindowKeyCode::F12), WindowKey::None},
        {"another key", key(WindowKeyCode::Other), WindowKey::None},
        {"not a key", of_kind(WindowEvent::Kind::FocusLost), WindowKey::None},
    };
    for (const Case& c : cases) EXPECT_EQ(window_key(c.event), c.expected) << c.what;
}

// A window that only keeps its state; full screen can be made to fail.
class StandInWindow : public GameWindow {
public:
    // Full screen reports a different size from the windowed one, so a test can tell which of the
    // two was kept: 450 wide or 1920. Leaving full screen shows size_ again, unchanged.
    WindowSize size() const override { return full_ ? WindowSize{1920, 1080} : size_; }
    void set_size(WindowSize size) override { size_ = size; }
    void centre() override {}
    void show() override { shown = true; }
    bool full_screen() const override { return full_; }
    // An empty result means success. A refusal returns before full_ changes, so full_screen() goes
    // on telling the mode the window is really in.
    std::string set_full_screen(bool on) override {
        if (!refuse.empty()) return refuse;
        full_ = on;
        return {};
    }
    bool poll(WindowEvent&) override { return false; }
    bool wait(WindowEvent&, int) override { return false; }
    std::unique_ptr<Renderer> make_renderer(const std::string&, ModuleWarning) override { return nullptr; }

    bool shown = false;
    std::string refuse;  // set: what full screen fails with

private:
    WindowSize size_{450, 800};
    bool full_ = false;
};

class WindowHabitsTest : public ::testing::Test {
protected:
    // The order of these members matters: they are built from the top down and destroyed from the
    // bottom up. The runtime is wired to the data folder, and habits takes the window, the runtime
    // and callbacks that write to pauses and backs, so it comes last.
    testing::TempDataFolder data;
    Runtime rt{data.wire(testing::test_options())};
    StandInWindow window;
    std::vector<bool> pauses;
    int backs = 0;
    WindowHabits habits{window, rt, [this](bool paused) { pauses.push_back(paused); }, [this] { ++backs; }};
};

TEST_F(WindowHabitsTest, ThePauseHoldsWhileTheWindowIsMinimisedOrUnfocused) {
    using Kind = WindowEvent::Kind;
    // FocusLost pauses, and Minimised adds a second reason. FocusGained takes away the first
    // reason while the window is still minimised, so it is Restored that resumes. The two events
    // in the middle call nothing back, yet handle() still returns true for them.
    for (Kind kind : {Kind::FocusLost, Kind::Minimised, Kind::FocusGained, Kind::Restored})
        EXPECT_TRUE(habits.handle(of_kind(kind)));
    // One pause and one resume: the second reason changes nothing.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // False tells the caller that the event was not one of the habits, here a plain change and a
    // key without a meaning.
    EXPECT_FALSE(habits.handle(of_kind(Kind::Changed)));
    EXPECT_FALSE(habits.handle(key(WindowKeyCode::F9)));
}

TEST_F(WindowHabitsTest, EscapeIsTheBackButton) {
    EXPECT_TRUE(habits.handle(key(WindowKeyCode::Escape)));
    EXPECT_EQ(backs, 1);
}

TEST_F(WindowHabitsTest, FullScreenAndBackKeepTheWindowedSizeForTheNextStart) {
    habits.restore_and_show();
    EXPECT_TRUE(window.shown);
    EXPECT_TRUE(habits.handle(key(WindowKeyCode::F11)));
    EXPECT_TRUE(window.full_screen());
    // Called while size() answers 1920 x 1080, so the width of 450 checked below cannot come from
    // asking the window now.
    habits.keep_state();
    std::optional<WindowState> kept = read_window_state(rt.files(), rt.log());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 450);  // the windowed size, not the screen's
    EXPECT_TRUE(kept->full_screen);

    // The other full screen key leaves the mode that F11 entered: both toggle the same state.
    EXPECT_TRUE(habits.handle(key(WindowKeyCode::Enter, true)));
    EXPECT_FALSE(window.full_screen());
    EXPECT_EQ(window.size().width, 450);
    EXPECT_TRUE(testing::logged(rt.log(), "window: windowed"));
}

TEST_F(WindowHabitsTest, TheKeptStateIsRestoredAndFullScreenThatFailsIsAWarning) {
    // The state has to be in the data folder before restore_and_show(), which reads it.
    write_window_state(rt.files(), WindowState{600, 1000, true});
    window.refuse = "no such mode";
    habits.restore_and_show();
    // With full screen refused, size() answers with the size that was set. Had the mode changed,
    // it would say 1920 x 1080 and hide whether 600 x 1000 was restored.
    EXPECT_EQ(window.size().width, 600);
    EXPECT_EQ(window.size().height, 1000);
    EXPECT_FALSE(window.full_screen());
    // This line tells what was kept, full screen included, even though the switch fails; the
    // reason comes in a line of its own.
    EXPECT_TRUE(testing::logged(rt.log(), "window: as left last time, 600 x 1000, full screen"));
    EXPECT_TRUE(testing::logged(rt.log(), "full screen: no such mode"));
}

class WindowStateTest : public ::testing::Test {
protected:
    testing::TempDataFolder data;
    Log log;
    // Built from the folder's path and the log, so it must be declared after both.
    DataFolder files{data.path().string(), log};
};

TEST_F(WindowStateTest, WhatIsWrittenIsReadBackAtTheNextStart) {
    EXPECT_FALSE(read_window_state(files, log).has_value());  // a first start
    write_window_state(files, WindowState{540, 960, true});
    const std::optional<WindowState> kept = read_window_state(files, log);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 540);
    EXPECT_EQ(kept->height, 960);
    EXPECT_TRUE(kept->full_screen);
}

TEST_F(WindowStateTest, ADamagedFileGivesTheDefaultWindowWithAWarning) {
    // Text that is no JSON, a wrong top-level type, a missing height, a string for a number, sizes
    // of zero, beyond a double's range or far too big, and a flag that is not a boolean. One bad
    // field discards the whole state, even beside a good width and height.
    const char* damaged[] = {
        "not json", "[]", R"({"width": 540})", R"({"width": "540", "height": 960})",
        R"({"width": 0, "height": 960})", R"({"width": 540, "height": 1e999})",
        R"({"width": 99999999, "height": 960})", R"({"width": 540, "height": 960, "fullScreen": "yes"})",
    };
    for (const char* text : damaged) {
        ASSERT_TRUE(files.write(WindowState::kFile, text));
        // The log is shared by the rows, so each one counts from what is already there: the third
        // row starts at 2 warnings and must end at 3.
        const size_t warned = testing::count_logged(log, "is not a window size");
        EXPECT_FALSE(read_window_state(files, log).has_value()) << text;
        EXPECT_EQ(testing::count_logged(log, "is not a window size"), warned + 1) << text;
    }
}

}  // namespace
}  // namespace wrapline
