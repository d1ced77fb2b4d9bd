#pragma once
// Images made at run time (video frames) for the SDL renderer: one streaming
// texture per source, whose pixels are sent again only when a new serial
// comes, and freed once a frame goes by without the source being drawn.

#include <cstdint>
#include <unordered_map>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace wrapline {

class SdlImageTextures {
public:
    explicit SdlImageTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlImageTextures();
    SdlImageTextures(const SdlImageTextures&) = delete;
    SdlImageTextures& operator=(const SdlImageTextures&) = delete;

    // The image's texture, up to date; null when SDL could not make one.
    SDL_Texture* get(const RgbaImage& image);
    // Frees the textures of sources not drawn since the last call.
    void end_frame();
    size_t size() const { return textures_.size(); }
    // How many times pixels were sent to a texture.
    uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t serial = 0;
        bool filled = false;
        bool used = true;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> textures_;
    uint64_t uploads_ = 0;
};

}  // namespace wrapline
