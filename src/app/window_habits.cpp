/*
 * Turns window events into full-screen switches, back presses and pauses, and carries the window's
 * size and mode from one run to the next. restore_and_show reads the kept state and shows the
 * window, handle takes events while play runs, and keep_state writes the state at the end. The
 * windowed size is remembered separately, because SDL reports the full-screen size while full
 * screen is on.
 */
#include "app/window_habits.h"

#include "app/window_keys.h"

namespace wrapline {

WindowHabits::WindowHabits(SDL_Window* window, Runtime& rt, std::function<void(bool)> pause,
                           std::function<void()> back)
    : window_(window), rt_(rt), pause_(std::move(pause)), back_(std::move(back)) {
    SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
}

void WindowHabits::restore_and_show() {
    const std::optional<WindowState> kept = read_window_state(rt_.files(), rt_.log());
    if (kept) {
        windowed_width_ = kept->width;
        windowed_height_ = kept->height;
        SDL_SetWindowSize(window_, kept->width, kept->height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        rt_.log().debug("window: as left last time, " + std::to_string(kept->width) + " x " +
                        std::to_string(kept->height) + (kept->full_screen ? ", full screen" : ""));
    }
    SDL_ShowWindow(window_);
    // X applies full screen only to a window on the screen.
    if (kept && kept->full_screen) toggle_full_screen();
}

void WindowHabits::keep_state() {
    // In full screen the size remembered before the switch is written instead, so the next start
    // can return to it.
    if (!full_screen()) SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
    write_window_state(rt_.files(), WindowState{windowed_width_, windowed_height_, full_screen()});
}

bool WindowHabits::handle(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        switch (window_key(e.key)) {
            case WindowKey::ToggleFullScreen: toggle_full_screen(); return true;
            case WindowKey::Back: back_(); return true;
            case WindowKey::None: return false;
        }
    }
    // Keys and window events not acted on give false, which leaves them to the caller.
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: set_pause(minimised_, true); return true;
        case SDL_WINDOWEVENT_RESTORED: set_pause(minimised_, false); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: set_pause(unfocused_, true); return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: set_pause(unfocused_, false); return true;
        default: return false;
    }
}

void WindowHabits::toggle_full_screen() {
    const bool going_full = !full_screen();
    // Has to be read before the switch; afterwards the window's size is that of the display.
    if (going_full) SDL_GetWindowSize(window_, &windowed_width_, &windowed_height_);
    if (SDL_SetWindowFullscreen(window_, going_full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        rt_.log().warning(std::string("full screen: ") + SDL_GetError());
        return;
    }
    if (!going_full) SDL_SetWindowSize(window_, windowed_width_, windowed_height_);
    rt_.log().debug(going_full ? "window: full screen" : "window: windowed");
}

void WindowHabits::set_pause(bool& reason, bool on) {
    // `reason` refers to one of the two flags, so the combined state is taken before and after it
    // is set, and the callback runs only when that state changes. Minimising and then losing focus
    // pauses once; restoring while still unfocused keeps the pause, and regaining focus ends it.
    const bool was = minimised_ || unfocused_;
    reason = on;
    const bool now = minimised_ || unfocused_;
    if (now != was) pause_(now);
}

bool WindowHabits::full_screen() const {
    // The desktop flag includes the bit of plain full screen, so testing for non-zero matches
    // either kind.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace wrapline
