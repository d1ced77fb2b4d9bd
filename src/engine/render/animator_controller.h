#pragma once
// Animator controllers: content/animations/NAME.json (format in
// docs/formats.md). Bool parameters with defaults; clips that start when a
// parameter changes to a given value; each clip a set of tracks of timed
// keys (local position, scale, rotation, active, or a number field of a
// component through reflection) and of events that call an operation of a
// component on the animator's object.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_value.h"
#include "engine/core/math.h"

namespace wrapline {

class TypeRegistry;
struct FieldInfo;
struct OperationInfo;
struct TypeInfo;

enum class TrackProperty { Position, Scale, Rotation, Active, Field };

struct AnimationKey {
    float time = 0;
    Vec3 value;  // Active: x is 0 or 1; Field: x
};

struct AnimationTrack {
    std::string target;  // child path below the animator's object; empty: the object itself
    TrackProperty property = TrackProperty::Position;
    const TypeInfo* component = nullptr;  // Field: the component type and its number field
    const FieldInfo* field = nullptr;
    std::vector<AnimationKey> keys;  // by time

    // The value at `time`: linear between keys, held before the first and
    // after the last. Active tracks step and are unset before their first key.
    std::optional<Vec3> sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    const TypeInfo* component = nullptr;
    const OperationInfo* operation = nullptr;
    OpArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::string next;            // clip started when this one ends; empty: hold the last pose
    std::string when_parameter;  // empty: started only as the default or a next clip
    bool when_value = true;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
};

struct ControllerParameter {
    std::string name;
    bool value = false;
};

struct AnimatorControllerData {
    std::string file;
    std::vector<ControllerParameter> parameters;
    std::vector<AnimationClip> clips;
    std::string default_clip;
    const AnimationClip* clip(const std::string& name) const;
};

struct ControllerParse {
    std::unique_ptr<AnimatorControllerData> controller;  // null on error
    std::string error;  // names the file, the clip and the key at fault
};

// Component types, fields and operations named by tracks and events are
// checked against `types`.
ControllerParse parse_animator_controller(const std::string& text, const std::string& file, const TypeRegistry& types);
ControllerParse load_animator_controller(const std::string& path, const TypeRegistry& types);

}  // namespace wrapline
