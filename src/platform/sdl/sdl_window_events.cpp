/*
 * Translates one SDL event into at most one game event, keeping no state between calls.
 * window_event_of picks the case by type and builds the answer with the helpers above it: of_kind
 * for a bare kind, pointer for mouse and finger positions, window_change for the window's own
 * events. Mouse and finger positions leave in the same units, each with a pointer id, so the game
 * can handle both the same way.
 */
#include "platform/sdl/sdl_window_events.h"

namespace wrapline {

namespace {

WindowKeyCode key_code(SDL_Keycode code) {
    switch (code) {
        case SDLK_F9: return WindowKeyCode::F9;
        case SDLK_F11: return WindowKeyCode::F11;
        case SDLK_F12: return WindowKeyCode::F12;
        case SDLK_F3: return WindowKeyCode::F3;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return WindowKeyCode::Enter;
        case SDLK_ESCAPE: return WindowKeyCode::Escape;
        case SDLK_AC_BACK: return WindowKeyCode::Back;
        // Keys not listed are still reported, as Other, not dropped.
        default: return WindowKeyCode::Other;
    }
}

WindowEvent of_kind(WindowEvent::Kind kind) {
    WindowEvent out;
    out.kind = kind;
    return out;
}

WindowEvent pointer(WindowEvent::Kind kind, float x, float y, int64_t who) {
    WindowEvent out = of_kind(kind);
    out.x = x;
    out.y = y;
    out.pointer = who;
    return out;
}

std::optional<WindowEvent> window_change(const SDL_WindowEvent& e) {
    using Kind = WindowEvent::Kind;
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return of_kind(Kind::Minimised);
        case SDL_WINDOWEVENT_RESTORED: return of_kind(Kind::Restored);
        case SDL_WINDOWEVENT_FOCUS_LOST: return of_kind(Kind::FocusLost);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return of_kind(Kind::FocusGained);
        // Moves, resizes and the rest all become Changed, so no window event is dropped here.
        default: return of_kind(Kind::Changed);
    }
}

}  // namespace

std::optional<WindowEvent> window_event_of(const SDL_Event& e, WindowSize window) {
    using Kind = WindowEvent::Kind;
    // A touch also comes as a mouse event, which the finger's event stands for.
    auto left_mouse = [&e] { return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT; };
    switch (e.type) {
        case SDL_QUIT: return of_kind(Kind::Quit);
        case SDL_KEYDOWN: {
            WindowEvent out = of_kind(Kind::KeyDown);
            out.key = key_code(e.key.keysym.sym);
            out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Holding a key makes SDL send further key-downs; they pass through marked as repeats.
            out.repeat = e.key.repeat != 0;
            return out;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (!left_mouse()) return std::nullopt;
            return pointer(Kind::PointerDown, float(e.button.x), float(e.button.y), WindowEvent::kMouse);
        case SDL_MOUSEMOTION:
            // left_mouse reads the button part of the event's union, so motion needs its own touch
            // check. Moves are reported with no button held too.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return pointer(Kind::PointerMove, float(e.motion.x), float(e.motion.y), WindowEvent::kMouse);
        case SDL_MOUSEBUTTONUP:
            if (!left_mouse()) return std::nullopt;
            return pointer(Kind::PointerUp, float(e.button.x), float(e.button.y), WindowEvent::kMouse);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
            // SDL gives a finger's place as a share of the window: 0.5 across one 720 wide becomes
            // 360, in the units mouse events use.
            return pointer(kind, e.tfinger.x * float(window.width), e.tfinger.y * float(window.height),
                           int64_t(e.tfinger.fingerId));
        }
        case SDL_WINDOWEVENT: return window_change(e.window);
        default: return std::nullopt;
    }
}

}  // namespace wrapline
