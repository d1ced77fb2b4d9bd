#pragma once
// Named assets from content/ as plain values: a component keeps the name, the
// renderer and the checks look the asset up by it. An empty name is "none".

#include <cstdint>
#include <string>

namespace wrapline {

struct Sprite {
    std::string name;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct Material {
    std::string name;
    friend bool operator==(const Material&, const Material&) = default;
};

struct AudioClip {
    std::string name;
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

struct AnimatorController {
    std::string name;
    friend bool operator==(const AnimatorController&, const AnimatorController&) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// "#rrggbb" or "#rrggbbaa"; false when the text is not one.
bool parse_color(const std::string& text, Color& out);
std::string format_color(Color c);

// A UI rectangle in logical screen pixels, by its bottom-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(Rect, Rect) = default;
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

}  // namespace wrapline
