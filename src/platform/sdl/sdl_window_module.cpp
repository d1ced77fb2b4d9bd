// The entry of the window module (libwrapline_window.so), which the game
// loads to open a window or draw a shot (platform/modules/window_module.h).
#include "platform/module_api/window_api.h"
#include "platform/sdl/render_sdl_offscreen.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"

namespace wrapline {

namespace {

std::unique_ptr<AudioOutput> make_audio_output(ModuleWarning warn) {
    return std::make_unique<SdlAudioOutput>(std::move(warn));
}

std::unique_ptr<OffscreenPicture> make_offscreen(const std::string& atlas_file, ModuleWarning warn, int width,
                                                 int height, std::string& why_not) {
    auto canvas = std::make_unique<OffscreenCanvas>(atlas_file, std::move(warn), width, height);
    if (canvas->ok()) return canvas;
    why_not = canvas->error();
    return nullptr;
}

}  // namespace

}  // namespace wrapline

extern "C" const wrapline::WindowModuleApi* wrapline_window_module_entry() {
    static constexpr wrapline::WindowModuleApi api{&wrapline::SdlWindow::open, &wrapline::make_audio_output,
                                                   &wrapline::make_offscreen};
    return &api;
}
