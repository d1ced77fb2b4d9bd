/*
 * Pairs a surface with an SDL software renderer and runs an SdlRenderer on top, so a picture drawn
 * through renderer() can be read back with pixels() or written by save_png(). Check ok() first:
 * renderer() dereferences a pointer that stays null when set-up fails. Loaded images and canvas
 * contents both pass through copy_pixels(), which gives them one layout.
 */
#include "platform/sdl/render_sdl_offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/render_sdl.h"

namespace wrapline {

namespace {

PixelImage copy_pixels(SDL_Surface* surface) {
    PixelImage out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    SDL_LockSurface(rgba);
    // SDL may pad its rows (pitch), while PixelImage packs them, so rows are copied one by one.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * size_t(out.width) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

Rgba8 PixelImage::at(int x, int y) const {
    // Outside the picture reads as transparent black, the default Rgba8.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Example: (1, 2) in a picture 720 wide starts at byte (2 * 720 + 1) * 4 = 5764.
    const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::string error;
};

OffscreenCanvas::OffscreenCanvas(const std::string& atlas_path, ModuleWarning warn, int width, int height)
    : impl_(std::make_unique<Impl>()) {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->sdl) {
        impl_->error = std::string("cannot make an off-screen renderer: ") + SDL_GetError();
        return;
    }
    impl_->renderer = std::make_unique<SdlRenderer>(impl_->sdl, atlas_path, std::move(warn));
    impl_->renderer->set_presents(false);
}

OffscreenCanvas::~OffscreenCanvas() {
    impl_->renderer.reset();  // its textures belong to the SDL renderer
    if (impl_->sdl) SDL_DestroyRenderer(impl_->sdl);
    // Freed last, because the software renderer draws into this surface.
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool OffscreenCanvas::ok() const { return impl_->renderer != nullptr; }
const std::string& OffscreenCanvas::error() const { return impl_->error; }
Renderer& OffscreenCanvas::renderer() { return *impl_->renderer; }

PixelImage OffscreenCanvas::pixels() const {
    if (!impl_->surface) return {};
    // SDL may hold drawing commands back in a batch; without the flush the copy could miss the
    // latest ones.
    SDL_RenderFlush(impl_->sdl);
    return copy_pixels(impl_->surface);
}

std::string OffscreenCanvas::save_png(const std::string& path) const {
    if (!impl_->surface) return impl_->error;
    SDL_RenderFlush(impl_->sdl);
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) return "cannot write " + path + ": " + IMG_GetError();
    return {};
}

std::optional<PixelImage> load_image(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) *error = "cannot read " + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    PixelImage out = copy_pixels(s);
    // The pixels were copied into `out`, so nothing refers to the surface any more.
    SDL_FreeSurface(s);
    return out;
}

}  // namespace wrapline
