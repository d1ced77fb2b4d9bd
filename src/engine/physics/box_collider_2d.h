#pragma once
// A 2D box collider: `size` is the full width and height (z unused).

#include "engine/physics/collider_2d.h"

namespace wrapline {

class BoxCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    using Base = Collider2D;

    Vec3 size{1, 1, 0};

    static void reflect(TypeBuilder<BoxCollider2D>& t);
    Shape2DDef shape(Vec3 scale) const override;
};

}  // namespace wrapline
