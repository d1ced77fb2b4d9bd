#pragma once
// Draws one sprite at its object's transform. `order` sorts sprites drawn in
// the same place: higher is drawn later, over the others.

#include "engine/core/type_registry.h"

namespace wrapline {

class SpriteRenderer : public Component {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    Sprite sprite;
    bool visible = true;
    Color color;  // tint
    int order = 0;

    static void reflect(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite)
            .field("visible", &SpriteRenderer::visible)
            .field("color", &SpriteRenderer::color)
            .field("order", &SpriteRenderer::order);
    }
};

}  // namespace wrapline
