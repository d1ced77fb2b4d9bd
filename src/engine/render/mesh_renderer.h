#pragma once
// Draws its object's shape (its collider, or a unit quad at its scale) in a
// material's colour.

#include "engine/core/type_registry.h"

namespace wrapline {

class MeshRenderer : public Component {
public:
    static constexpr const char* kTypeName = "MeshRenderer";

    Material material;
    bool visible = true;

    static void reflect(TypeBuilder<MeshRenderer>& t) {
        t.field("material", &MeshRenderer::material).field("visible", &MeshRenderer::visible);
    }
};

}  // namespace wrapline
