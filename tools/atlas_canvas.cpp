/*
 * Builds shapes and paints as closures and rasterises them on the CPU. A shape maps a canvas point
 * to a signed distance and a paint maps it to a colour; combinators wrap other closures, which are
 * captured by value and so outlive the call that made them. Canvas::fill samples both at pixel
 * centres and blends into a premultiplied float buffer, restricted to the clip box. Canvas::bytes
 * converts that buffer to straight-alpha bytes at the end.
 */
#include "atlas_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wrapline::art {

namespace {
constexpr float kPi = 3.14159265358979f;
float len(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }
float dotp(P a, P b) { return a.x * b.x + a.y * b.y; }
}  // namespace

// Skips the first character and reads the rest as one number: "#ff6b6b" gives red 255/255 = 1 and
// green 107/255, about 0.42.
Rgba hex(const char* t, float alpha) {
    unsigned v = unsigned(std::strtoul(t + 1, nullptr, 16));
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Sdf circle(P c, float r) {
    return [=](P p) { return len(p - c) - r; };
}

Sdf ellipse(P c, float rx, float ry) {
    // A close approximation, exact on the axes.
    return [=](P p) {
        // Scaling by the radii makes the edge k = 1, and the gradient length turns k back into
        // pixels. With radii 20 and 10, a point 30 to the right has k = 1.5 and g = 0.075, giving
        // 0.5 * 1.5 / 0.075 = 10. The radii must not be zero.
        P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        float k = len(q);
        if (k < 1e-6f) return -std::min(rx, ry);
        P g{q.x / rx, q.y / ry};
        return (k - 1) * k / std::max(len(g), 1e-6f);
    };
}

Sdf rounded_box(P c, float hw, float hh, float r, float degrees) {
    float a = degrees * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    return [=](P p) {
        P d = p - c;
        // Turns the point into the box's own axes and folds it into one quadrant. For half sizes
        // 20 and 10 with radius 5, a point 30 to the right gives q = (15, -5) and a distance of 15
        // - 5 = 10.
        P q{std::fabs(d.x * ca + d.y * sa) - hw + r, std::fabs(-d.x * sa + d.y * ca) - hh + r};
        P m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return len(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Sdf capsule(P a, P b, float r) {
    return [=](P p) {
        P pa = p - a, ba = b - a;
        // Projects onto the segment and clamps to its ends, which makes the caps round. The floor
        // on the divisor covers a == b, where the capsule becomes a circle.
        float h = std::clamp(dotp(pa, ba) / std::max(dotp(ba, ba), 1e-9f), 0.0f, 1.0f);
        return len(pa - ba * h) - r;
    };
}

Sdf polygon(std::vector<P> v) {
    return [v](P p) {
        // Distances stay squared until the return. The list must not be empty, because v[0] is
        // read unconditionally.
        float d = dotp(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            P b = w - e * std::clamp(dotp(w, e) / std::max(dotp(e, e), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, dotp(b, b));
            // Counts edges crossed by a ray from the point, flipping the sign at each. One end is
            // tested with >= and the other with <, so a vertex shared by two edges is not counted
            // twice.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf star(P c, float outer, float inner, int n, float degrees) {
    std::vector<P> pts;
    for (int i = 0; i < 2 * n; ++i) {
        float a = (degrees + 180.0f * float(i) / float(n)) * kPi / 180;
        float r = i % 2 ? inner : outer;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(pts);
}

// Angles grow clockwise on screen because y points down, so 200 to 340 passes over the top. `to`
// must not be below `from` but may exceed 360: 305 to 595 is a 290 degree sweep. Beyond the ends,
// the distance to the nearer end point gives round caps.
Sdf arc(P c, float r, float from, float to, float hw) {
    float a0 = from * kPi / 180, a1 = to * kPi / 180;
    P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return [=](P p) {
        P d = p - c;
        float a = std::atan2(d.y, d.x);
        // Normalise into [a0, a0 + 2pi).
        while (a < a0) a += 2 * kPi;
        while (a >= a0 + 2 * kPi) a -= 2 * kPi;
        if (a <= a1) return std::fabs(len(d) - r) - hw;
        return std::min(len(p - e0), len(p - e1)) - hw;
    };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}
Sdf subtract(Sdf a, Sdf b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}
Sdf intersect(Sdf a, Sdf b) {
    return [=](P p) { return std::max(a(p), b(p)); };
}
Sdf outline(Sdf s, float hw) {
    // The band reaches hw to both sides of the edge, so the stroke is 2 * hw wide.
    return [=](P p) { return std::fabs(s(p)) - hw; };
}
Sdf grow(Sdf s, float by) {
    return [=](P p) { return s(p) - by; };
}

Paint solid(Rgba c) {
    return [=](P) { return c; };
}
Paint vertical(float y0, Rgba top, float y1, Rgba bottom) {
    return [=](P p) { return mix(top, bottom, std::clamp((p.y - y0) / std::max(y1 - y0, 1e-6f), 0.0f, 1.0f)); };
}
Paint radial(P c, float r, Rgba inner, Rgba outer) {
    return [=](P p) { return mix(inner, outer, std::clamp(len(p - c) / r, 0.0f, 1.0f)); };
}

// The clip must be opened here: its bounds start at zero, which would let nothing be painted.
Canvas::Canvas(int w, int h) : width_(w), height_(h), px_(size_t(w) * size_t(h) * 4, 0.0f) { clear_clip(); }

// Clamping to the canvas is what lets fill and blit_bytes index the buffer without further bounds
// checks.
void Canvas::set_clip(int x0, int y0, int x1, int y1) {
    cx0_ = std::clamp(x0, 0, width_), cy0_ = std::clamp(y0, 0, height_);
    cx1_ = std::clamp(x1, 0, width_), cy1_ = std::clamp(y1, 0, height_);
}

void Canvas::fill(const Sdf& shape, const Paint& paint) {
    for (int y = cy0_; y < cy1_; ++y)
        for (int x = cx0_; x < cx1_; ++x) {
            P p{float(x) + 0.5f, float(y) + 0.5f};
            // Distance becomes coverage over one pixel: 1 from half a pixel inside, 0.5 on the
            // edge, 0 from half a pixel outside.
            float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (cover <= 0) continue;
            Rgba c = paint(p);
            float a = c.a * cover;
            float* d = &px_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

void Canvas::blit_bytes(const unsigned char* rgba, int w, int h, int ox, int oy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < cx0_ || ty < cy0_ || tx >= cx1_ || ty >= cy1_) continue;
            const unsigned char* s = rgba + (size_t(y) * size_t(w) + size_t(x)) * 4;
            float a = float(s[3]) / 255.0f;
            float* d = &px_[(size_t(ty) * size_t(width_) + size_t(tx)) * 4];
            for (int k = 0; k < 3; ++k) d[k] = float(s[k]) / 255.0f * a + d[k] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

std::vector<unsigned char> Canvas::bytes() const {
    std::vector<unsigned char> out(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Undoes the premultiplication. Opaque white at half coverage is stored as 0.5 in all
            // four channels and comes out as 255, 255, 255, 128. Near zero alpha the division is
            // skipped and the colour is black.
            float v = a > 1e-6f ? px_[i + size_t(k)] / a : 0.0f;
            out[i + size_t(k)] = (unsigned char)(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        out[i + 3] = (unsigned char)(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return out;
}

}  // namespace wrapline::art
