#pragma once
// What the scene drawer asks of a drawing back end. Every coordinate is in
// logical screen pixels (720 x 1280, origin bottom left, y up); the back end
// maps them to its output. Colours are straight (not premultiplied) alpha.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/asset_types.h"
#include "engine/core/math.h"

namespace wrapline {

enum class TextAlign { Left, Center, Right };

// One sprite from the atlas on a parallelogram of the screen.
struct SpriteQuad {
    // Pixels in the atlas image (origin top left, as in atlas.json). Unset:
    // the sprite is missing and the quad shows the placeholder checker.
    std::optional<Rect> source;
    // The corners the source's bottom-left, bottom-right, top-right and
    // top-left land on; a mirrored sprite simply has them swapped.
    std::array<Vec2, 4> corners;
    Color tint;
    bool grey = false;  // drawn desaturated (a button that is not interactable)
};

// Pixels made at run time (a video frame): rows from the top, four bytes
// (r, g, b, a) a pixel. A back end may keep what it made of an image from
// `source` and make it again only when `serial` changes.
struct RgbaImage {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    uint64_t source = 0;
    uint64_t serial = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void begin_frame() = 0;
    virtual void end_frame() = 0;  // shows the frame (a window presents it)

    virtual void clear(Color color) = 0;
    virtual void fill_rect(Rect rect, Color color) = 0;
    // Triangles, three points each.
    virtual void fill_triangles(const std::vector<Vec2>& points, Color color) = 0;
    virtual void draw_sprite(const SpriteQuad& quad) = 0;
    virtual void draw_text(const std::string& text, Rect rect, float size, Color color, TextAlign align) = 0;
    // The image stretched over the rectangle, opaque.
    virtual void draw_rgba(const RgbaImage& image, Rect rect) = 0;
    // Later draws show only inside the rectangle; nullopt lifts the clip.
    virtual void set_clip(std::optional<Rect> rect) = 0;

    // Built on fill_triangles.
    void fill_polygon(const std::vector<Vec2>& convex, Color color);
    void fill_circle(Vec2 centre, float radius, Color color);
    // A line `width` wide through the points, with round joins and caps.
    void draw_polyline(const std::vector<Vec2>& points, float width, Color color);

private:
    std::vector<Vec2> triangles_;  // reused by the shapes above: a frame draws many
};

}  // namespace wrapline
