#pragma once
// The options every runtime the app makes starts from: the game's classes and
// the machine's services. Play, scenarios, scene checks and shots all take
// them from here, so each path runs on the same services.

#include "engine/runtime.h"

namespace wrapline {

// Files in the data folder; HTTP on libcurl; videos decoded; addresses only
// logged ("opened ADDRESS").
RuntimeOptions app_runtime_options();

// In a window, addresses go to the desktop's opener instead.
void open_addresses_on_desktop(RuntimeOptions& options);

}  // namespace wrapline
