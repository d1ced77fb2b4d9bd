#pragma once
// A renderer that writes down what it is asked to draw, for tests of the
// scene drawer.

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace wrapline::testing {

struct DrawCall {
    std::string kind;  // "clear", "rect", "triangles", "sprite", "text", "clip", "rgba"
    Color color;
    Rect rect;                 // rect, text, clip (w < 0: clip lifted), rgba
    std::vector<Vec2> points;  // triangles; a sprite's four corners
    std::optional<Rect> source;
    bool grey = false;
    std::string text;
    float size = 0;
    RgbaImage image;              // rgba (its `pixels` pointer is only good during the draw)
    std::vector<uint8_t> pixels;  // rgba: a copy of the image's pixels

    Vec2 centre() const {
        if (kind == "rect" || kind == "text" || kind == "rgba") return {rect.x + rect.w / 2, rect.y + rect.h / 2};
        Vec2 c;
        for (Vec2 p : points) c = c + p * (1.0f / float(points.size()));
        return c;
    }
};

class RecordingRenderer : public Renderer {
public:
    std::vector<DrawCall> calls;
    int frames = 0;

    void begin_frame() override { calls.clear(); }
    void end_frame() override { ++frames; }
    void clear(Color c) override { add("clear", c); }
    void fill_rect(Rect r, Color c) override { add("rect", c).rect = r; }
    void fill_triangles(const std::vector<Vec2>& p, Color c) override { add("triangles", c).points = p; }
    void draw_sprite(const SpriteQuad& q) override {
        DrawCall& d = add("sprite", q.tint);
        d.points = {q.corners.begin(), q.corners.end()};
        d.source = q.source;
        d.grey = q.grey;
    }
    void draw_text(const std::string& t, Rect r, float size, Color c, TextAlign) override {
        DrawCall& d = add("text", c);
        d.rect = r;
        d.text = t;
        d.size = size;
    }
    void draw_rgba(const RgbaImage& image, Rect r) override {
        DrawCall& d = add("rgba", {});
        d.rect = r;
        d.image = image;
        if (image.pixels) d.pixels.assign(image.pixels, image.pixels + size_t(image.width) * size_t(image.height) * 4);
    }
    void set_clip(std::optional<Rect> r) override { add("clip", {}).rect = r.value_or(Rect{0, 0, -1, -1}); }

    std::vector<DrawCall> of_kind(const std::string& kind) const {
        std::vector<DrawCall> out;
        for (auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

private:
    DrawCall& add(const char* kind, Color c) {
        calls.emplace_back();
        calls.back().kind = kind;
        calls.back().color = c;
        return calls.back();
    }
};

}  // namespace wrapline::testing
