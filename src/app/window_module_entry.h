#pragma once
// The window and `shot` are built into a module of their own,
// libwrapline_window.so, with SDL and its image and font libraries: about
// fifty shared libraries that a headless start would otherwise load before
// its first frame. The program loads the module only to open a window or
// draw a shot (app/window_module.h); the module's calls into the game
// resolve against the program, which exports its symbols for it.

#include <optional>
#include <string>

#include "app/live_session.h"
#include "app/shot.h"

namespace wrapline {

struct WindowModuleEntry {
    std::optional<int> (*play_in_window)(const LiveSessionOptions& options, std::optional<double> seconds,
                                         const std::string& record_file, std::string& why_not);
    int (*take_shot)(const ShotOptions& options);
};

}  // namespace wrapline

extern "C" const wrapline::WindowModuleEntry* wrapline_window_module_entry();
