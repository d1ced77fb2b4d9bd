/*
 * Turns strings into textures and caches them by size, wrap width, alignment and text, so a text
 * repeated frame after frame is rasterised once. get() stamps the entry with the current frame
 * number on a hit or when it makes one; end_frame() advances that number and drops entries whose
 * stamp is too old. Fonts are opened on first use of a pixel size and stay open until the
 * destructor.
 */
#include "platform/sdl/render_sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace wrapline {

namespace {
constexpr long kKeepFrames = 120;  // a text not drawn for this long is dropped
}

std::string default_font_path() {
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                          "/usr/local/share/fonts/DejaVuSans.ttf"}) {
        // With an error code the check does not throw on a path that cannot be examined; it just
        // counts as not found.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), font_path_(std::move(font_path)) {
    ttf_ready_ = TTF_Init() == 0;
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // SDL_ttf must outlive its fonts, so this comes after they are closed.
    if (ttf_ready_) TTF_Quit();
}

TTF_Font* SdlTextCache::font(int pixels) {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_path_.c_str(), pixels);
    // A failed open is stored as null too, so the file is not tried again for every text of that
    // size.
    fonts_[pixels] = f;
    return f;
}

const SdlTextCache::Entry* SdlTextCache::get(const std::string& text, int pixels, int wrap_width, TextAlign align) {
    if (text.empty() || pixels <= 0 || !has_font()) return nullptr;
    // The text comes last, so a '|' inside it cannot make two keys alike. "Hi" at size 24, width
    // 300 and alignment value 0 gives "24|300|0Hi".
    std::string key = std::to_string(pixels) + '|' + std::to_string(wrap_width) + '|' + char('0' + int(align)) + text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixels);
    if (!f) return nullptr;
    // Alignment is state of the font, which all texts of this size share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // A width of 0 would tell SDL_ttf to break only at newlines, and a negative one would turn
    // huge as unsigned, hence the minimum of 1.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          Uint32(std::max(wrap_width, 1)));
    if (!surface) return nullptr;
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    e.last_used = frame_;
    SDL_FreeSurface(surface);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Map elements do not move on a rehash, so the pointer holds until end_frame() erases the
    // entry.
    return &(entries_[key] = e);
}

void SdlTextCache::end_frame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last drawn in frame 10 is kept at frame 130, a gap of 120, and dropped at 131.
        if (frame_ - it->second.last_used > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace wrapline
