/*
 * Keeps one streaming texture per image source and hands it out with current pixels. While a frame
 * is drawn, get() marks each entry it returns; end_frame() then destroys the unmarked ones and
 * clears the marks. It must therefore run once per frame, after the drawing.
 */
#include "platform/sdl/render_sdl_images.h"

#include <SDL.h>

namespace wrapline {

SdlImageTextures::~SdlImageTextures() {
    for (auto& [source, e] : textures_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlImageTextures::get(const RgbaImage& image) {
    Entry& e = textures_[image.source];
    e.used = true;
    // A texture's size is fixed, so a source going from 640 x 360 to 1280 x 720 needs a new one.
    // Resetting the entry also clears filled, which forces an upload even when the serial is
    // unchanged.
    if (e.texture && (e.width != image.width || e.height != image.height)) {
        SDL_DestroyTexture(e.texture);
        e = Entry{};
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, image.width,
                                      image.height);
        // The entry stays without a texture, so the next call tries again.
        if (!e.texture) return nullptr;
        e.width = image.width;
        e.height = image.height;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    if (!e.filled || e.serial != image.serial) {
        SDL_UpdateTexture(e.texture, nullptr, image.pixels, image.width * 4);
        e.serial = image.serial;
        e.filled = true;
        ++uploads_;
    }
    return e.texture;
}

void SdlImageTextures::end_frame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace wrapline
