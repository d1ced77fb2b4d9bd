#pragma once
// A 2D circle collider; its radius grows with the larger of x and y scale.

#include "engine/physics/collider_2d.h"

namespace wrapline {

class CircleCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "CircleCollider2D";
    using Base = Collider2D;

    float radius = 0.5f;

    static void reflect(TypeBuilder<CircleCollider2D>& t);
    Shape2DDef shape(Vec3 scale) const override;
};

}  // namespace wrapline
