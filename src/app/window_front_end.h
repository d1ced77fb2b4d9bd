#pragma once
// The game in a window: a resizable portrait window showing the 720 x 1280
// logical screen scaled to fit with letterbox bars, the frame loop on the
// real clock at the target frame rate, mouse and touch as the pointer, sound
// through SDL audio, the simulated ads drawn over the game. Closing the
// window quits through the quit hooks.

#include <optional>
#include <string>

#include "app/play_start.h"
#include "engine/runtime.h"

namespace wrapline {

// Whether a window can be opened at all; `why_not` says why not.
bool display_available(std::string& why_not);

// Plays from the start scene until the window closes (or, with `seconds`,
// until that much game time has passed). `config_file` is the remote
// configuration in use (empty: the content's); `start` the scene play starts
// with, and whether it is watched. Returns the exit status, or
// nullopt (with `why_not`) when no window could be opened, before any runtime
// was made: the caller then runs headless.
std::optional<int> play_in_window(const RuntimeOptions& options, const std::string& config_file,
                                  std::optional<double> seconds, std::string& why_not, const PlayStart& start = {});

}  // namespace wrapline
