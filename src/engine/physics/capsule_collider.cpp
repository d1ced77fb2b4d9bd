#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace wrapline {

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ShapeDef CapsuleCollider::shape(Vec3 scale) const {
    Vec3 s = abs(scale);
    float along = 1, across = 1;
    // A bad direction goes through as is: the world refuses it with a message.
    switch (direction) {
        case 0: along = s.x; across = std::max(s.y, s.z); break;
        case 1: along = s.y; across = std::max(s.x, s.z); break;
        case 2: along = s.z; across = std::max(s.x, s.y); break;
        default: break;
    }
    return ShapeDef::capsule(radius * across, height * along, direction, wrapline::scale(center, scale));
}

}  // namespace wrapline
