/*
 * Maps a key press to the window action it stands for.
 */
#include "app/window/window_keys.h"

namespace wrapline {

WindowKey window_key(const WindowEvent& key) {
    // Without the repeat test, a held F11 would keep flipping full screen on and off.
    if (key.kind != WindowEvent::Kind::KeyDown || key.repeat) return WindowKey::None;
    if (key.key == WindowKeyCode::F11) return WindowKey::ToggleFullScreen;
    if (key.key == WindowKeyCode::Enter && key.alt) return WindowKey::ToggleFullScreen;
    if (key.key == WindowKeyCode::Escape || key.key == WindowKeyCode::Back) return WindowKey::Back;
    return WindowKey::None;
}

}  // namespace wrapline
