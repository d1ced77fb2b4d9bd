#pragma once
// A UI image: a sprite stretched over the rectangle, shown up to `fill`
// (0..1, filled from the left).

#include "engine/ui/ui_element.h"

namespace wrapline {

class Image : public UiElement {
public:
    static constexpr const char* kTypeName = "Image";
    using Base = UiElement;

    Sprite sprite;
    Color color;  // tint

    static void reflect(TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite).field("fill", &Image::fill_).field("color", &Image::color);
        reflect_last(t);
    }

    // Always within 0..1, whatever a scene wrote.
    float fill() const;
    void set_fill(float amount);

private:
    float fill_ = 1;
};

}  // namespace wrapline
