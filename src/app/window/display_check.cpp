/*
 * Judges from environment variables alone, without calling SDL, whether a window is worth trying.
 */
#include "app/window/display_check.h"

#include <cstdlib>

namespace wrapline {

bool display_available(std::string& why_not) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Set but empty counts as unset. Any named driver passes without a display, since SDL has
    // drivers such as "dummy" that need none.
    const bool named_driver = driver && *driver;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!named_driver && !(x11 && *x11) && !(wayland && *wayland)) {
        why_not = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    return true;
}

}  // namespace wrapline
