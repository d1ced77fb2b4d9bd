// The window's keys and the window state kept for the next start.
#include <gtest/gtest.h>

#include "app/window_keys.h"
#include "app/window_state.h"
#include "platform/files/data_folder.h"
#include "support/log_lines.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

// The defaults describe a fresh press with no modifier; e{} zeroes the fields that are not set
// here, so a row differs from that press only in what it names.
SDL_KeyboardEvent key(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.repeat = repeat;
    e.keysym.sym = code;
    e.keysym.mod = mod;
    return e;
}

TEST(WindowKeys, FullScreenAndBackKeys) {
    struct Case {
        const char* what;
        SDL_KeyboardEvent event;
        WindowKey expected;
    };
    // Left and right Alt are separate modifier bits and the keypad's Enter has its own key code,
    // so each needs a row. A repeat or a release must give None, or one long press of Escape would
    // go back more than once.
    const Case cases[] = {
        {"F11", key(SDLK_F11), WindowKey::ToggleFullScreen},
        {"Alt+Enter", key(SDLK_RETURN, KMOD_LALT), WindowKey::ToggleFullScreen},
        {"right Alt+keypad Enter", key(SDLK_KP_ENTER, KMOD_RALT), WindowKey::ToggleFullScreen},
        {"Enter alone", key(SDLK_RETURN), WindowKey::None},
        {"Escape", key(SDLK_ESCAPE), WindowKey::Back},
        {"the keyboard's back key", key(SDLK_AC_BACK), WindowKey::Back},
        {"Escape held, repeating", key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYDOWN, 1), WindowKey::None},
        {"Escape let go", key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYUP), WindowKey::None},
        {"a letter", key(SDLK_a), WindowKey::None},
    };
    for (const Case& c : cases) EXPECT_EQ(window_key(c.event), c.expected) << c.what;
}

class WindowStateTest : public ::testing::Test {
protected:
    testing::TempDataFolder data;
    Log log;
    // Built from data and log, so it has to stay declared below them.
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
    // One bad field rejects the whole state: the last row has a usable 540 by 960 and still gives
    // nothing. 1e999 fits the JSON grammar but lies beyond the range of a double.
    const char* damaged[] = {
        "not json", "[]", R"({"width": 540})", R"({"width": "540", "height": 960})",
        R"({"width": 0, "height": 960})", R"({"width": 540, "height": 1e999})",
        R"({"width": 99999999, "height": 960})", R"({"width": 540, "height": 960, "fullScreen": "yes"})",
    };
    for (const char* text : damaged) {
        ASSERT_TRUE(files.write(WindowState::kFile, text));
        // The log keeps the lines of earlier rows, so each row counts from where it starts.
        const size_t warned = testing::count_logged(log, "is not a window size");
        EXPECT_FALSE(read_window_state(files, log).has_value()) << text;
        EXPECT_EQ(testing::count_logged(log, "is not a window size"), warned + 1) << text;
    }
}

}  // namespace
}  // namespace wrapline
