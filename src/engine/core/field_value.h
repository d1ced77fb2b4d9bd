#pragma once
// The loosely typed value through which reflection reads and writes fields:
// scene loading, cloning, the scenario checks.

#include <string>
#include <variant>
#include <vector>

#include "engine/core/asset_types.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace wrapline {

// One argument of an operation called by a button, an animation event or a script.
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

// A click listener bound in a scene: call an operation of a component.
struct Binding {
    ObjectId target;
    std::string component;
    std::string call;
    OpArg arg;
    friend bool operator==(const Binding&, const Binding&) = default;
};

using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, Rect,
                                ObjectId, ComponentId, std::vector<ObjectId>, std::vector<ComponentId>,
                                std::vector<std::string>, std::vector<int>, std::vector<float>,
                                std::vector<Vec3>, std::vector<Binding>>;

// How a field reads from a scene file and prints in a check.
enum class FieldKind {
    Bool, Int, Float, Text, Vec3, Color, Rect,
    Object,        // scene object reference ("@path", or a prefab template)
    Component,     // component of a given type on the referenced object
    Sprite, Material, AudioClip, Controller, DataAsset,
    ObjectList, ComponentList, SpriteList, TextList, IntList, FloatList, Vec3List,
    Bindings,
};

const char* field_kind_name(FieldKind kind);
std::string format_field_value(const FieldValue& value);

}  // namespace wrapline
