#pragma once
// The desktop's keys in the game's window.

#include "platform/module_api/window_events.h"

namespace wrapline {

enum class WindowKey {
    None,
    ToggleFullScreen,  // F11, Alt+Enter
    Back,              // Escape (and a keyboard's own back key): the phone's back button
};

// What a key press means; held keys repeating, and events not of a key, mean nothing.
WindowKey window_key(const WindowEvent& key);

}  // namespace wrapline
