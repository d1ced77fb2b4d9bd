/*
 * Turns keys and window events into calls on the window and on two callbacks, and carries the
 * window's size and full-screen state between starts. The handler tries key meanings first, then
 * window events, and reports whether it took the event so the caller can pass the rest on. One
 * remembered windowed size serves restoring, leaving full screen and saving, so it has to be noted
 * before the window goes full.
 */
#include "app/window/window_habits.h"

#include "app/window/window_keys.h"

namespace wrapline {

WindowHabits::WindowHabits(GameWindow& window, Runtime& rt, std::function<void(bool)> pause,
                           std::function<void()> back)
    : window_(window), rt_(rt), pause_(std::move(pause)), back_(std::move(back)), windowed_(window.size()) {}

void WindowHabits::restore_and_show() {
    const std::optional<WindowState> kept = read_window_state(rt_.files(), rt_.log());
    // With nothing kept, the size the constructor read from the window stands.
    if (kept) {
        windowed_ = {kept->width, kept->height};
        window_.set_size(windowed_);
        window_.centre();
        rt_.log().debug("window: as left last time, " + std::to_string(kept->width) + " x " +
                        std::to_string(kept->height) + (kept->full_screen ? ", full screen" : ""));
    }
    window_.show();
    // X applies full screen only to a window on the screen.
    if (kept && kept->full_screen) toggle_full_screen();
}

void WindowHabits::keep_state() {
    const bool full = window_.full_screen();
    // In full screen the window's size is not the one to come back to: a 648 x 1152 window made
    // full is still saved as 648 x 1152, with the full-screen flag beside it.
    if (!full) windowed_ = window_.size();
    write_window_state(rt_.files(), WindowState{windowed_.width, windowed_.height, full});
}

bool WindowHabits::handle(const WindowEvent& e) {
    using Kind = WindowEvent::Kind;
    switch (window_key(e)) {
        case WindowKey::ToggleFullScreen: toggle_full_screen(); return true;
        case WindowKey::Back: back_(); return true;
        case WindowKey::None: break;
    }
    switch (e.kind) {
        case Kind::Minimised: set_pause(minimised_, true); return true;
        case Kind::Restored: set_pause(minimised_, false); return true;
        case Kind::FocusLost: set_pause(unfocused_, true); return true;
        case Kind::FocusGained: set_pause(unfocused_, false); return true;
        default: return false;
    }
}

void WindowHabits::toggle_full_screen() {
    const bool going_full = !window_.full_screen();
    if (going_full) windowed_ = window_.size();
    // A refused switch leaves the remembered size as it is, and the next toggle asks the window
    // afresh which way to go.
    if (const std::string problem = window_.set_full_screen(going_full); !problem.empty()) {
        rt_.log().warning("full screen: " + problem);
        return;
    }
    if (!going_full) window_.set_size(windowed_);
    rt_.log().debug(going_full ? "window: full screen" : "window: windowed");
}

// `reason` is one of the two flags themselves, and the callback runs only when their combination
// changes. Minimising pauses; losing the focus after that calls nothing, nor does regaining it
// while still minimised; restoring then resumes.
void WindowHabits::set_pause(bool& reason, bool on) {
    const bool was = minimised_ || unfocused_;
    reason = on;
    const bool now = minimised_ || unfocused_;
    if (now != was) pause_(now);
}

}  // namespace wrapline
