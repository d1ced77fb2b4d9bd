#pragma once
// Text for the SDL renderer: DejaVu Sans through SDL_ttf, one font per pixel
// size, and a texture per text kept while it is still drawn. Textures are
// white; the renderer tints them with the text's colour.

#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace wrapline {

// The font every text is drawn in; empty when none of the usual places has it.
std::string default_font_path();

class SdlTextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // output pixels
        long last_used = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, std::string font_path);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool has_font() const { return ttf_ready_ && !font_path_.empty(); }
    // The text laid out `pixels` high, wrapped at `wrap_width` pixels; null
    // when there is nothing to draw or no font.
    const Entry* get(const std::string& text, int pixels, int wrap_width, TextAlign align);
    // Drops the textures not drawn for a while.
    void end_frame();
    size_t size() const { return entries_.size(); }

private:
    TTF_Font* font(int pixels);

    SDL_Renderer* renderer_;
    std::string font_path_;
    bool ttf_ready_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
};

}  // namespace wrapline
