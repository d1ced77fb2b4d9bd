#pragma once
// The base of the 3D colliders. An object's solid colliders make one body,
// its trigger colliders another; both follow the object's transform and scale.

#include "engine/core/type_registry.h"
#include "engine/physics/physics_world.h"

namespace wrapline {

class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";

    Vec3 center;  // in the object's local frame, scaled with it
    bool trigger = false;

    static void reflect(TypeBuilder<Collider>& t);

    // Tells the physics system that the object's colliders changed.
    void awake() override;

    // The shape in the body's frame for an object of world scale `scale`.
    virtual ShapeDef shape(Vec3 scale) const = 0;

protected:
    static Vec3 abs(Vec3 v);
    static float max_abs(Vec3 v);
};

}  // namespace wrapline
