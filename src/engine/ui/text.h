#pragma once
// A UI text: one or more lines drawn in the rectangle at a font size in
// logical pixels.

#include <string>

#include "engine/ui/ui_element.h"

namespace wrapline {

class Text : public UiElement {
public:
    static constexpr const char* kTypeName = "Text";
    using Base = UiElement;

    std::string text;
    float size = 32;
    Color color{0, 0, 0, 1};
    std::string align = "center";  // "left", "center" or "right"

    static void reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text).field("size", &Text::size).field("color", &Text::color).field("align", &Text::align);
        reflect_last(t);
    }
};

}  // namespace wrapline
