#pragma once
// What the player does to the game's window, in the game's terms: the window
// module turns its window system's events into these, so the program's frame
// loop and desktop habits never see the window system.

#include <cstdint>

namespace wrapline {

// The keys the game's window acts on; any other key is `Other`.
enum class WindowKeyCode { Other, F9, F11, F12, Enter, Escape, Back, F3 };

struct WindowEvent {
    enum class Kind {
        Quit,         // the window was closed
        KeyDown,
        PointerDown,  // the left mouse button, or a finger
        PointerMove,
        PointerUp,
        Minimised,
        Restored,
        FocusLost,
        FocusGained,
        Changed,      // shown, exposed, resized: the window's pixels are gone or stretched
    };
    // Who a pointer event is from: the mouse, or a finger's own id.
    static constexpr int64_t kMouse = -1000;

    Kind kind = Kind::Changed;
    // KeyDown.
    WindowKeyCode key = WindowKeyCode::Other;
    bool alt = false;     // either Alt key held
    bool repeat = false;  // a held key repeating
    // Pointer events: where, in window pixels (origin top left), and whose.
    float x = 0, y = 0;
    int64_t pointer = kMouse;

    // Every event of the window itself (not of a key or the pointer).
    bool of_window() const { return kind >= Kind::Minimised; }
};

}  // namespace wrapline
