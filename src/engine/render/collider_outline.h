#pragma once
// The outlines of an object's colliders in the world plane, for drawing a
// mesh renderer that has no sprite. Colliders are read through reflection by
// their scene names (BoxCollider.size, SphereCollider.radius, ...), so the
// drawing needs nothing of the physics.

#include <map>
#include <vector>

#include "engine/core/math.h"

namespace wrapline {

class GameObject;
class Component;
struct FieldInfo;
struct TypeInfo;

struct ColliderOutline {
    enum class Kind { Polygon, Circle, Capsule };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon corners in order; a capsule's two cap centres
    Vec2 centre;               // circle
    float radius = 0;          // circle, capsule
};

class ColliderOutlines {
public:
    // Every collider of the object; empty when it has none.
    std::vector<ColliderOutline> of(const GameObject& object);

private:
    enum class Shape { None, Box, Sphere, Capsule, Box2D, Circle2D, Polygon2D };
    struct Reader {
        Shape shape = Shape::None;
        const FieldInfo* size = nullptr;
        const FieldInfo* center = nullptr;
        const FieldInfo* radius = nullptr;
        const FieldInfo* height = nullptr;
        const FieldInfo* direction = nullptr;
        const FieldInfo* points = nullptr;
    };
    const Reader& reader(const TypeInfo& type);

    std::map<const TypeInfo*, Reader> readers_;
};

}  // namespace wrapline
