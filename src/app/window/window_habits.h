#pragma once
// What a desktop player expects of the game's window: F11 or Alt+Enter for
// full screen, Escape as the phone's back button, the game paused while the window is
// minimised or has lost the focus, and the size and full-screen state kept
// for the next start.

#include <functional>

#include "app/window/window_state.h"
#include "engine/runtime.h"
#include "platform/module_api/window_api.h"

namespace wrapline {

class WindowHabits {
public:
    // `pause` and `back` act on the game: through the session, so a
    // recording holds them.
    WindowHabits(GameWindow& window, Runtime& rt, std::function<void(bool paused)> pause, std::function<void()> back);

    // Sizes the window as it was left last time (or keeps the default), then shows it.
    void restore_and_show();
    // Keeps the window's state for the next start.
    void keep_state();
    // Takes the events it acts on; false for the rest.
    bool handle(const WindowEvent& e);

private:
    void toggle_full_screen();
    void set_pause(bool& reason, bool on);

    GameWindow& window_;
    Runtime& rt_;
    std::function<void(bool)> pause_;
    std::function<void()> back_;
    // A phone pauses the app whichever of these happens; it resumes when neither holds.
    bool minimised_ = false;
    bool unfocused_ = false;
    // The windowed size, kept while the window is full screen.
    WindowSize windowed_;
};

}  // namespace wrapline
