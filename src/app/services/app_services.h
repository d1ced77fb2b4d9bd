#pragma once
// The options every runtime the app makes starts from: the game's classes and
// the machine's services. Play, scenarios, scene checks and shots all take
// them from here, so each path runs on the same services.

#include "engine/runtime.h"

namespace wrapline {

// Files in the data folder; HTTP on libcurl; videos decoded; addresses only
// logged ("opened ADDRESS").
// The log keeps the last kPlayLogLinesKept lines or so (a scenario keeps what
// its checks may still read instead).
RuntimeOptions app_runtime_options();
inline constexpr size_t kPlayLogLinesKept = 1024;

// In a window, addresses go to the desktop's opener instead.
void open_addresses_on_desktop(RuntimeOptions& options);

}  // namespace wrapline
