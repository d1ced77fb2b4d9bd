#pragma once
// A sphere collider; its radius grows with the largest scale axis.

#include "engine/physics/collider.h"

namespace wrapline {

class SphereCollider : public Collider {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    using Base = Collider;

    float radius = 0.5f;

    static void reflect(TypeBuilder<SphereCollider>& t);
    ShapeDef shape(Vec3 scale) const override;
};

}  // namespace wrapline
