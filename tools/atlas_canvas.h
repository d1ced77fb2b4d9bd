#pragma once
// A small vector painter for the generated art: shapes are signed distance
// functions, filled or stroked with anti-aliased edges, composited "over"
// into a float RGBA canvas. Coordinates are pixels, origin top left, y down.

#include <functional>
#include <string>
#include <vector>

namespace wrapline::art {

struct P {
    float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float s) { return {a.x * s, a.y * s}; }

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba hex(const char* text, float alpha = 1);  // "#rrggbb"
Rgba mix(Rgba a, Rgba b, float t);

// Distance from a point to the shape's edge: negative inside.
using Sdf = std::function<float(P)>;

Sdf circle(P c, float r);
Sdf ellipse(P c, float rx, float ry);
Sdf rounded_box(P c, float half_w, float half_h, float radius, float degrees = 0);
Sdf capsule(P a, P b, float r);
Sdf polygon(std::vector<P> points);  // any simple polygon
Sdf star(P c, float outer, float inner, int points, float degrees = -90);
Sdf arc(P c, float r, float from_degrees, float to_degrees, float half_width);  // a stroke along a circle
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf outline(Sdf s, float half_width);  // a stroke along the edge
Sdf grow(Sdf s, float by);

// The colour at a point; shapes may be painted with gradients.
using Paint = std::function<Rgba(P)>;
Paint solid(Rgba c);
Paint vertical(float y0, Rgba top, float y1, Rgba bottom);
Paint radial(P c, float r, Rgba inner, Rgba outer);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Paints inside the shape, over what is there, within the clip box.
    void fill(const Sdf& shape, const Paint& paint);
    void fill(const Sdf& shape, Rgba colour) { fill(shape, solid(colour)); }
    // Only pixels inside [x0, x1) x [y0, y1) are touched (a sprite's cell).
    void set_clip(int x0, int y0, int x1, int y1);
    void clear_clip() { set_clip(0, 0, width_, height_); }

    // Straight-alpha RGBA bytes, row by row.
    std::vector<unsigned char> bytes() const;
    void blit_bytes(const unsigned char* rgba, int w, int h, int x, int y);  // straight alpha, over

private:
    int width_, height_;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace wrapline::art
