#pragma once
// The renderer on SDL2: a window's renderer or a software renderer on a
// surface. The logical screen is fitted into the output with letterbox bars;
// sprites come from the atlas image, text from SDL_ttf.

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/letterbox.h"
#include "platform/module_api/module_warning.h"
#include "platform/sdl/render_sdl_images.h"
#include "platform/sdl/render_sdl_text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace wrapline {

class SdlRenderer : public Renderer {
public:
    // `atlas_path` is the atlas image; a missing one is logged once and every
    // sprite then shows as the placeholder. `warn` hears of it.
    SdlRenderer(SDL_Renderer* target, const std::string& atlas_path, ModuleWarning warn,
                std::string font_path = default_font_path());
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool has_atlas() const { return atlas_ != nullptr; }
    bool has_font() const { return text_.has_font(); }
    // Whether end_frame presents (a window) or leaves the pixels (a surface).
    void set_presents(bool presents) { presents_ = presents; }
    const Letterbox& letterbox() const { return box_; }
    const SdlImageTextures& images() const { return images_; }

    void begin_frame() override;
    void end_frame() override;
    void clear(Color color) override;
    void fill_rect(Rect rect, Color color) override;
    void fill_triangles(const std::vector<Vec2>& points, Color color) override;
    void draw_sprite(const SpriteQuad& quad) override;
    void draw_text(const std::string& text, Rect rect, float size, Color color, TextAlign align) override;
    void draw_rgba(const RgbaImage& image, Rect rect) override;
    void set_clip(std::optional<Rect> rect) override;

private:
    SDL_Texture* grey_atlas();
    void apply_clip();

    SDL_Renderer* sdl_;
    ModuleWarning warn_;
    Letterbox box_;
    SDL_Surface* atlas_surface_ = nullptr;
    SDL_Texture* atlas_ = nullptr;
    SDL_Texture* atlas_grey_ = nullptr;
    SDL_Texture* checker_ = nullptr;
    int atlas_width_ = 1, atlas_height_ = 1;
    SdlTextCache text_;
    SdlImageTextures images_;
    std::optional<Rect> clip_;
    bool presents_ = true;
};

}  // namespace wrapline
