#pragma once
// SDL's events as the game's window events: the left mouse button and
// fingers as the pointer (fingers come in 0..1 of the window and leave in
// window pixels), the keys the window acts on, and the window's own changes.

#include <SDL.h>

#include <optional>

#include "platform/module_api/window_events.h"
#include "platform/module_api/window_api.h"

namespace wrapline {

// Nothing for an event the game has no use for. `window` is the window's
// size in pixels.
std::optional<WindowEvent> window_event_of(const SDL_Event& e, WindowSize window);

}  // namespace wrapline
