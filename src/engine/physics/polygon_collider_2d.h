#pragma once
// A convex 2D polygon collider of 3 to 8 points in the object's local frame.

#include <vector>

#include "engine/physics/collider_2d.h"

namespace wrapline {

class PolygonCollider2D : public Collider2D {
public:
    static constexpr const char* kTypeName = "PolygonCollider2D";
    using Base = Collider2D;

    std::vector<Vec3> points;  // x, y (z unused)

    static void reflect(TypeBuilder<PolygonCollider2D>& t);
    Shape2DDef shape(Vec3 scale) const override;
};

}  // namespace wrapline
