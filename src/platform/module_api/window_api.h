#pragma once
// What the window module (libwrapline_window.so: the SDL back ends, with SDL
// and its image and font libraries) offers the program, which loads it only
// to open a window or draw a shot (platform/modules/window_module.h). The
// seam is this table and the interfaces below, all virtual or inline: the
// module calls nothing of the program's and the program nothing of the
// module's but the one C entry, so either side can change without the other
// finding a missing symbol only when it is loaded.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/render/renderer.h"
#include "platform/module_api/module_warning.h"
#include "platform/module_api/window_events.h"

namespace wrapline {

struct WindowSize {
    int width = 0, height = 0;
};

// The game's one window. Main thread only.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // In window pixels (not the drawable's, at a high pixel density).
    virtual WindowSize size() const = 0;
    virtual void set_size(WindowSize size) = 0;
    // Centres the window on its display.
    virtual void centre() = 0;
    virtual void show() = 0;
    // Full screen on the desktop's resolution.
    virtual bool full_screen() const = 0;
    // Empty when done, else why not.
    virtual std::string set_full_screen(bool on) = 0;

    // The next event waiting, if any.
    virtual bool poll(WindowEvent& event) = 0;
    // Sleeps until an event comes or `milliseconds` pass; false when none came.
    virtual bool wait(WindowEvent& event, int milliseconds) = 0;

    // The renderer drawing into the window; its end_frame presents the frame.
    // `atlas_file` is the sprite atlas image. One at a time.
    virtual std::unique_ptr<Renderer> make_renderer(const std::string& atlas_file, ModuleWarning warn) = 0;
};

// A picture drawn with the software renderer, no window system needed.
class OffscreenPicture {
public:
    virtual ~OffscreenPicture() = default;
    virtual Renderer& renderer() = 0;
    // Empty when written, else why not.
    virtual std::string save_png(const std::string& path) const = 0;
};

struct WindowRequest {
    std::string title;
    // The window's size for a display whose usable part is `usable`.
    std::function<WindowSize(WindowSize usable)> size_for;
};

struct WindowModuleApi {
    // The window, hidden until shown; null (with `why_not`) when there is no
    // video or no window could be made.
    std::unique_ptr<GameWindow> (*open_window)(const WindowRequest& request, std::string& why_not);
    // Sound through the default audio device; without one every sound is dropped.
    std::unique_ptr<AudioOutput> (*make_audio_output)(ModuleWarning warn);
    // A `width` x `height` picture; null (with `why_not`) when none could be made.
    std::unique_ptr<OffscreenPicture> (*make_offscreen)(const std::string& atlas_file, ModuleWarning warn, int width,
                                                        int height, std::string& why_not);
};

// The module's one symbol.
inline constexpr const char* kWindowModuleEntry = "wrapline_window_module_entry";
using WindowModuleEntry = const WindowModuleApi* (*)();

}  // namespace wrapline

extern "C" [[gnu::visibility("default")]] const wrapline::WindowModuleApi* wrapline_window_module_entry();
