/*
 * Draws the game's logical screen, whose y axis points up, into an SDL output whose y points down.
 * begin_frame fits the letterbox that the drawing calls convert through and resets the clip, so it
 * comes before them; end_frame lets the text and image caches drop textures, then presents if
 * asked to. Sprites take a rectangle of the atlas, its grey copy or a checker placeholder, and go
 * through SDL's blitter when rectangular, else as two triangles.
 */
#include "platform/sdl/render_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace wrapline {

namespace {

SDL_Color to_sdl(Color c) {
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The missing-sprite look: a magenta and black checker, four by four.
SDL_Texture* make_checker(SDL_Renderer* sdl) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The pitch counts bytes, so a quarter of it is the row length in 32-bit pixels. An
            // even x + y, such as the top-left pixel, is magenta.
            Uint32 c = (x + y) % 2 ? SDL_MapRGBA(s->format, 0, 0, 0, 255) : SDL_MapRGBA(s->format, 255, 0, 255, 255);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

}  // namespace

std::string atlas_path(const Assets& assets) {
    const std::string image = assets.atlas_image().empty() ? std::string("atlas.png") : assets.atlas_image();
    return (std::filesystem::path(assets.content_dir()) / "sprites" / image).string();
}

SdlRenderer::SdlRenderer(SDL_Renderer* target, const std::string& atlas_path, Log* log, std::string font_path)
    : sdl_(target), log_(log), text_(target, std::move(font_path)), images_(target) {
    if (SDL_Surface* loaded = IMG_Load(atlas_path.c_str())) {
        // The converted surface is kept after the texture is made, because grey_atlas() reads its
        // pixels later and counts on this four-byte layout.
        atlas_surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (atlas_surface_) {
        atlas_ = SDL_CreateTextureFromSurface(sdl_, atlas_surface_);
        atlas_width_ = atlas_surface_->w;
        atlas_height_ = atlas_surface_->h;
    }
    if (atlas_) {
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
    } else if (log_) {
        log_->warning("sprite atlas " + atlas_path + " could not be read (" + SDL_GetError() +
                      "): sprites show as placeholders");
    }
    checker_ = make_checker(sdl_);
    if (!text_.has_font() && log_) log_->warning("no DejaVu Sans font found: texts are not drawn");
}

// The SDL renderer is the caller's and must still exist here, because SDL_DestroyRenderer frees a
// renderer's textures itself.
SdlRenderer::~SdlRenderer() {
    if (atlas_) SDL_DestroyTexture(atlas_);
    if (atlas_grey_) SDL_DestroyTexture(atlas_grey_);
    if (checker_) SDL_DestroyTexture(checker_);
    if (atlas_surface_) SDL_FreeSurface(atlas_surface_);
}

// Makes the grey copy at the first grey sprite and keeps it for later ones. When the copy cannot
// be made, the coloured atlas is returned, so the sprite is still drawn.
SDL_Texture* SdlRenderer::grey_atlas() {
    if (atlas_grey_ || !atlas_surface_) return atlas_grey_ ? atlas_grey_ : atlas_;
    SDL_Surface* grey = SDL_DuplicateSurface(atlas_surface_);
    if (!grey) return atlas_;
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* row = static_cast<Uint8*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < grey->w; ++x) {
            Uint8* p = row + x * 4;  // RGBA32 is r, g, b, a in memory order
            // Weighted brightness, rounded: pure green (0, 255, 0) gives 149.685 + 0.5, cut to
            // 150. Alpha, p[3], stays as it was, so outlines keep their shape.
            Uint8 l = Uint8(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] + 0.5f);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(grey);
    atlas_grey_ = SDL_CreateTextureFromSurface(sdl_, grey);
    SDL_FreeSurface(grey);
    if (!atlas_grey_) return atlas_;
    SDL_SetTextureBlendMode(atlas_grey_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas_grey_, SDL_ScaleModeLinear);
    return atlas_grey_;
}

void SdlRenderer::begin_frame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // The size is asked for every frame, so a resized window is refitted. This must come before
    // apply_clip(), which converts through box_.
    box_ = Letterbox::fit(float(w), float(h));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);  // the bars
    clip_.reset();
    apply_clip();
}

void SdlRenderer::end_frame() {
    text_.end_frame();
    images_.end_frame();
    if (presents_) SDL_RenderPresent(sdl_);
}

// Turns the logical clip into output pixels. Rounding the edges rather than the size lets clips
// that share an edge meet without gap or overlap. A rectangle wholly off the screen gets x1 below
// x0 or y1 below y0, which ends as a width or height of 0.
void SdlRenderer::apply_clip() {
    Rect r = clip_.value_or(Rect{0, 0, kScreenWidth, kScreenHeight});
    // Never past the logical screen: the bars stay black.
    float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    float x1 = std::min(r.x + r.w, kScreenWidth), y1 = std::min(r.y + r.h, kScreenHeight);
    Vec2 tl = box_.to_output({x0, y1}), br = box_.to_output({x1, y0});
    SDL_Rect clip{int(std::lround(tl.x)), int(std::lround(tl.y)), 0, 0};
    clip.w = std::max(0, int(std::lround(br.x)) - clip.x);
    clip.h = std::max(0, int(std::lround(br.y)) - clip.y);
    if (clip.w == 0 || clip.h == 0) {
        // SDL reads an empty rectangle as "no clip": clip to one pixel off screen instead.
        clip = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(sdl_, &clip);
}

void SdlRenderer::set_clip(std::optional<Rect> rect) {
    clip_ = rect;
    apply_clip();
}

void SdlRenderer::clear(Color color) { fill_rect({0, 0, kScreenWidth, kScreenHeight}, color); }

void SdlRenderer::fill_rect(Rect rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_Color c = to_sdl(color);
    // The logical y grows upwards, so the top edge is y + h: a rectangle at y 100, 50 high, starts
    // at 150.
    Vec2 tl = box_.to_output({rect.x, rect.y + rect.h});
    SDL_FRect r{tl.x, tl.y, rect.w * box_.scale, rect.h * box_.scale};
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    // An opaque fill needs no blending: much cheaper for the software renderer.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(sdl_, &r);
    // Blending goes back on because SDL_RenderGeometry without a texture, as in fill_triangles,
    // uses the renderer's draw blend mode.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::fill_triangles(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    SDL_Color c = to_sdl(color);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (Vec2 p : points) {
        Vec2 o = box_.to_output(p);
        v.push_back({{o.x, o.y}, c, {0, 0}});
    }
    // Only whole triangles are sent: 7 points give 7 / 3 * 3 = 6 vertices, and the last is
    // dropped.
    SDL_RenderGeometry(sdl_, nullptr, v.data(), int(v.size() / 3 * 3), nullptr, 0);
}

void SdlRenderer::draw_sprite(const SpriteQuad& quad) {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.source && atlas_) {
        texture = quad.grey ? grey_atlas() : atlas_;
        // Atlas pixels become fractions of the texture: x 64 in an atlas 256 wide is 0.25. Only
        // the triangle path uses these; the blitter takes whole pixels.
        u0 = quad.source->x / float(atlas_width_);
        v0 = quad.source->y / float(atlas_height_);
        u1 = (quad.source->x + quad.source->w) / float(atlas_width_);
        v1 = (quad.source->y + quad.source->h) / float(atlas_height_);
    } else {
        texture = checker_;
    }
    Color tint = quad.tint;
    if (quad.grey && !quad.source) tint = {0.6f, 0.6f, 0.6f, tint.a};
    SDL_Color c = to_sdl(tint);
    if (!texture) {
        fill_polygon({quad.corners.begin(), quad.corners.end()}, {1, 0, 1, 1});
        return;
    }
    // A rectangle (turned or mirrored, not sheared) goes through the blitter,
    // which the software renderer does far faster than textured triangles.
    const Vec2 across = quad.corners[1] - quad.corners[0], up = quad.corners[3] - quad.corners[0];
    const float w = across.length(), h = up.length();
    // The dot product over w * h is the cosine of the angle between the edges, so they may be
    // about 0.06 degrees off square. Zero-length edges also go on to the triangles below.
    if (w > 0 && h > 0 && std::fabs(dot(across, up)) < 1e-3f * w * h) {
        const bool mirrored = cross(across, up) < 0;
        const float degrees = std::atan2(across.y, across.x) * kRad2Deg;
        const Vec2 centre = box_.to_output((quad.corners[0] + quad.corners[2]) * 0.5f);
        const float ow = w * box_.scale, oh = h * box_.scale;
        const SDL_FRect dst{centre.x - ow / 2, centre.y - oh / 2, ow, oh};
        SDL_Rect src{0, 0, 4, 4};
        if (quad.source && atlas_)
            src = {int(quad.source->x), int(quad.source->y), int(quad.source->w), int(quad.source->h)};
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // SDL turns clockwise on a y-down screen; ours is counter-clockwise, y up.
        SDL_RenderCopyExF(sdl_, texture, &src, &dst, -degrees, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    // Corners run from the sprite's lower left to lower right, upper right and upper left, while v
    // grows downwards in the image, so the first two take v1.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 o = box_.to_output(quad.corners[size_t(i)]);
        v[i] = {{o.x, o.y}, c, uv[i]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, texture, v, 4, indices, 6);
}

void SdlRenderer::draw_text(const std::string& text, Rect rect, float size, Color color, TextAlign align) {
    int pixels = int(std::lround(size * box_.scale));
    int wrap = int(std::lround(rect.w * box_.scale));
    // Text is laid out in output pixels (size 32 at scale 1.5 asks for 48) and copied at the
    // texture's own size, which keeps it sharp.
    const SdlTextCache::Entry* e = text_.get(text, pixels, wrap, align);
    if (!e) return;
    Vec2 tl = box_.to_output({rect.x, rect.y + rect.h});
    float out_w = rect.w * box_.scale, out_h = rect.h * box_.scale;
    float x = align == TextAlign::Left    ? tl.x
              : align == TextAlign::Right ? tl.x + out_w - float(e->width)
                                          : tl.x + (out_w - float(e->width)) / 2;
    // Centred in height; text taller than its box sticks out equally above and below: 60 in 40
    // starts 10 above the top.
    float y = tl.y + (out_h - float(e->height)) / 2;
    SDL_Color c = to_sdl(color);
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_FRect dst{std::round(x), std::round(y), float(e->width), float(e->height)};
    SDL_RenderCopyF(sdl_, e->texture, nullptr, &dst);
}

void SdlRenderer::draw_rgba(const RgbaImage& image, Rect rect) {
    if (rect.w <= 0 || rect.h <= 0 || !image.pixels || image.width <= 0 || image.height <= 0) return;
    SDL_Texture* texture = images_.get(image);
    if (!texture) return;
    Vec2 tl = box_.to_output({rect.x, rect.y + rect.h});
    SDL_FRect dst{tl.x, tl.y, rect.w * box_.scale, rect.h * box_.scale};
    SDL_RenderCopyF(sdl_, texture, nullptr, &dst);
}

}  // namespace wrapline
