// SDL's events as the game's window events: what the frame loop and the
// desktop habits see of the mouse, fingers, keys and the window.
#include "platform/sdl/sdl_window_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace wrapline {
namespace {

using Kind = WindowEvent::Kind;

// Builds SDL events by hand and passes each to window_event_of, so no real window is needed.
// SDL_Event is a union whose members all begin with the type, so setting it through key, button or
// another member also sets the event's own type. The tables cover input with its details, window
// changes and the close by their kind, and events that must give nothing. The window's sides
// differ, so a mix-up of width and height would show.
constexpr WindowSize kWindow{540, 960};

// The defaults make a first press with no modifier. A nonzero repeat is how SDL marks the presses
// a held key goes on sending.
SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.repeat = repeat;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

// The id in which tells a real mouse, here 0, from SDL_TOUCH_MOUSEID, which SDL puts on mouse
// events it makes from a touch.
SDL_Event button(Uint32 type, Uint8 which_button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.button = which_button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike button and motion, which take whole pixels, x and y here are fractions of the window.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window changes all share the type SDL_WINDOWEVENT, and the sort of change goes in window.event.
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

TEST(SdlWindowEvents, KeysComeAsTheGamesKeysWithAltAndRepeat) {
    struct Case {
        const char* what;
        SDL_Event event;
        WindowKeyCode key;
        bool alt;
        bool repeat;
    };
    // Left and right Alt are separate modifier bits, so each has a case, and the Shift in the last
    // one must not count as Alt. Return and keypad Enter are two SDL keys but one game key. A key
    // with no meaning of its own still comes through, as Other.
    const std::vector<Case> cases = {
        {"F9", key(SDLK_F9), WindowKeyCode::F9, false, false},
        {"F11", key(SDLK_F11), WindowKeyCode::F11, false, false},
        {"F12", key(SDLK_F12), WindowKeyCode::F12, false, false},
        {"left Alt+Enter", key(SDLK_RETURN, KMOD_LALT), WindowKeyCode::Enter, true, false},
        {"right Alt+keypad Enter", key(SDLK_KP_ENTER, KMOD_RALT), WindowKeyCode::Enter, true, false},
        {"Escape held, repeating", key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYDOWN, 1), WindowKeyCode::Escape, false, true},
        {"the keyboard's back key", key(SDLK_AC_BACK), WindowKeyCode::Back, false, false},
        {"a letter", key(SDLK_a, KMOD_LSHIFT), WindowKeyCode::Other, false, false},
    };
    for (const Case& c : cases) {
        const std::optional<WindowEvent> e = window_event_of(c.event, kWindow);
        // Stops the test here when there is no event, as the checks below read through e.
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->kind, Kind::KeyDown) << c.what;
        EXPECT_EQ(e->key, c.key) << c.what;
        EXPECT_EQ(e->alt, c.alt) << c.what;
        EXPECT_EQ(e->repeat, c.repeat) << c.what;
    }
}

TEST(SdlWindowEvents, TheLeftButtonAndFingersAreThePointerInWindowPixels) {
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
        float x, y;
        int64_t pointer;
    };
    // Mouse positions pass through unchanged, while a finger's are multiplied by the window's
    // size: 0.5 of 540 is 270 and 0.25 of 960 is 240. The far corner, 1 and 1, gives 540 and 960,
    // one past the last pixel. The finger's id becomes the pointer, which keeps several fingers
    // apart.
    const std::vector<Case> cases = {
        {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Kind::PointerDown, 10, 20,
         WindowEvent::kMouse},
        {"mouse move", motion(30, 40), Kind::PointerMove, 30, 40, WindowEvent::kMouse},
        {"left release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60), Kind::PointerUp, 50, 60,
         WindowEvent::kMouse},
        // Fingers come in 0..1 of the window.
        {"finger down", finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Kind::PointerDown, 270, 240, 7},
        {"finger move", finger(SDL_FINGERMOTION, 7, 1, 1), Kind::PointerMove, 540, 960, 7},
        {"finger up", finger(SDL_FINGERUP, 8, 0, 0), Kind::PointerUp, 0, 0, 8},
    };
    for (const Case& c : cases) {
        const std::optional<WindowEvent> e = window_event_of(c.event, kWindow);
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->kind, c.kind) << c.what;
        EXPECT_FLOAT_EQ(e->x, c.x) << c.what;
        EXPECT_FLOAT_EQ(e->y, c.y) << c.what;
        EXPECT_EQ(e->pointer, c.pointer) << c.what;
    }
}

TEST(SdlWindowEvents, WhatTheGameHasNoUseForIsDropped) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    // The touch cases have the types and button that the pointer test accepts and differ in the
    // mouse id, so that id has to be what drops them. The right press likewise differs from an
    // accepted one in its button.
    const std::vector<Case> cases = {
        {"a key let go", key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYUP)},
        {"the right button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)},
        // A touch also comes as mouse events, which its finger's stand for.
        {"a touch's mouse press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)},
        {"a touch's mouse move", motion(1, 1, SDL_TOUCH_MOUSEID)},
        {"a touch's mouse release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)},
        {"the wheel", [] {
             SDL_Event e{};
             e.wheel.type = SDL_MOUSEWHEEL;
             return e;
         }()},
    };
    for (const Case& c : cases) EXPECT_FALSE(window_event_of(c.event, kWindow)) << c.what;
}

TEST(SdlWindowEvents, TheWindowsOwnChangesAndTheCloseComeThrough) {
    struct Case {
        const char* what;
        SDL_Event event;
        Kind kind;
    };
    SDL_Event quit{};
    // A close has no further fields to fill in, so the type alone is enough.
    quit.type = SDL_QUIT;
    // Exposed and resized both end up as Changed, so the game cannot tell them apart by kind.
    const std::vector<Case> cases = {
        {"closed", quit, Kind::Quit},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), Kind::Minimised},
        {"restored", window(SDL_WINDOWEVENT_RESTORED), Kind::Restored},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::FocusLost},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), Kind::FocusGained},
        {"exposed", window(SDL_WINDOWEVENT_EXPOSED), Kind::Changed},
        {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), Kind::Changed},
    };
    for (const Case& c : cases) {
        const std::optional<WindowEvent> e = window_event_of(c.event, kWindow);
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->kind, c.kind) << c.what;
        // The close comes as SDL_QUIT and not as a window event, so it is the one kind here for
        // which of_window() must be false.
        EXPECT_EQ(e->of_window(), c.kind != Kind::Quit) << c.what;
    }
}

}  // namespace
}  // namespace wrapline
