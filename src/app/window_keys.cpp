/*
 * Turns one SDL key event into a window command; releases, repeats and unlisted keys give None.
 */
#include "app/window_keys.h"

namespace wrapline {

WindowKey window_key(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat) return WindowKey::None;
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_F11) return WindowKey::ToggleFullScreen;
    // Plain Enter stays with the game; KMOD_ALT matches either Alt key.
    if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))
        return WindowKey::ToggleFullScreen;
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) return WindowKey::Back;
    return WindowKey::None;
}

}  // namespace wrapline
