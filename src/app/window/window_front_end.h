#pragma once
// The game in a window: a resizable portrait window showing the 720 x 1280
// logical screen scaled to fit with letterbox bars, the frame loop on the
// real clock at the target frame rate, mouse and touch as the pointer, sound
// through the window module's audio output, the simulated ads drawn over the
// game. The window, its renderer and its sound come from the window module
// (SDL); the loop, the pointer and the desktop habits are the program's.
// Closing the window quits through the quit hooks. F9 adds checks of the
// state now to the session's recording, F12 writes its black box, F3 shows
// or hides the frame-time readout.

#include <optional>
#include <string>

#include "app/session/live_session.h"
#include "platform/module_api/window_api.h"

namespace wrapline {

// Plays a live session in a window the window module `module` opens, from
// the start scene (`options.start`, watched or not) until the window closes
// (or, with `seconds`, until that much game time has passed); with
// `record_file`, writes the session there as a scenario; with `print_stats`,
// prints the frame figures when play ends. Returns the exit
// status, or nullopt (with `why_not`) when no window could be opened, before
// any runtime was made: the caller then runs headless.
std::optional<int> play_in_window(const WindowModuleApi& module, const LiveSessionOptions& options,
                                  std::optional<double> seconds, const std::string& record_file,
                                  bool print_stats, std::string& why_not);

}  // namespace wrapline
