#pragma once
// A UI rectangle filled with one colour (a panel background).

#include "engine/ui/ui_element.h"

namespace wrapline {

class Graphic : public UiElement {
public:
    static constexpr const char* kTypeName = "Graphic";
    using Base = UiElement;

    Color color;

    static void reflect(TypeBuilder<Graphic>& t) {
        t.field("color", &Graphic::color);
        reflect_last(t);
    }
};

}  // namespace wrapline
