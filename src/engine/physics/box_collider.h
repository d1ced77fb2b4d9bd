#pragma once
// A box collider: `size` is the full extent along each local axis.

#include "engine/physics/collider.h"

namespace wrapline {

class BoxCollider : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    using Base = Collider;

    Vec3 size{1, 1, 1};

    static void reflect(TypeBuilder<BoxCollider>& t);
    ShapeDef shape(Vec3 scale) const override;
};

}  // namespace wrapline
