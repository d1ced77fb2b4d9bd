#pragma once
// The loosely typed value through which reflection reads and writes fields:
// scene loading, cloning, the scenario checks.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/asset_types.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace wrapline {

struct Binding;

using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, Rect,
                                ObjectId, ComponentId, std::vector<ObjectId>, std::vector<ComponentId>,
                                std::vector<std::string>, std::vector<int>, std::vector<float>,
                                std::vector<Vec3>, std::vector<Binding>>;

// The argument of an operation called by name (a button, an animation event,
// the timer, a script): none, or one value of any type a field may have.
using OpArg = std::optional<FieldValue>;

// A click listener bound in a scene: call an operation of a component.
struct Binding {
    ObjectId target;
    std::string component;
    std::string call;
    OpArg arg;
    friend bool operator==(const Binding&, const Binding&) = default;
};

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
// What a value is, in the words of field_kind_name ("an integer", "null").
const char* value_kind_name(const FieldValue& value);
// Whether a field of `kind` takes the value as it is (an integer field takes no
// number with a fraction; a reference field takes null). The component type of
// a component reference is checked where the world is known.
bool value_fits(FieldKind kind, const FieldValue& value);
std::string format_field_value(const FieldValue& value);

}  // namespace wrapline
