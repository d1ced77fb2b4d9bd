#pragma once
// The base of the 2D colliders. All of an object's 2D colliders make one
// body in the z = 0 plane, following the object's x, y and z rotation.

#include "engine/core/type_registry.h"
#include "engine/physics/physics_world_2d.h"

namespace wrapline {

class Collider2D : public Component {
public:
    static constexpr const char* kTypeName = "Collider2D";

    Vec3 center;           // x, y in the object's local frame (z unused)
    bool trigger = false;  // a sensor: overlaps only, picked by the pointer

    static void reflect(TypeBuilder<Collider2D>& t);

    // Tells the physics system that the object's colliders changed.
    void awake() override;

    // The shape in the body's frame for an object of world scale `scale`.
    virtual Shape2DDef shape(Vec3 scale) const = 0;

protected:
    // Shared tail of every shape: centre and sensor flag.
    Shape2DDef finish(Shape2DDef shape, Vec3 scale) const;
};

}  // namespace wrapline
