#pragma once
// A capsule collider: `height` is cap to cap along local axis `direction`
// (0 = x, 1 = y, 2 = z). The height scales with that axis, the radius with
// the larger of the other two.

#include "engine/physics/collider.h"

namespace wrapline {

class CapsuleCollider : public Collider {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    using Base = Collider;

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void reflect(TypeBuilder<CapsuleCollider>& t);
    ShapeDef shape(Vec3 scale) const override;
};

}  // namespace wrapline
