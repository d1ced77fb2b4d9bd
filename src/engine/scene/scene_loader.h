#pragma once
// Scene files: parsed and checked whole first (types, fields, value types,
// references, bindings), then instantiated. A broken file instantiates nothing.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_value.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace wrapline {

class Assets;
class GameObject;
class TypeRegistry;
class World;
struct FieldInfo;
struct OperationInfo;
struct TypeInfo;
struct ObjectSpec;
struct SceneDoc;

struct RefTarget {
    const ObjectSpec* object = nullptr;  // null with an empty prefab: a null reference
    const SceneDoc* prefab = nullptr;
};

struct BindingSpec;

// A value as the file writes it: plain values as they are, references by the
// path or prefab they name, resolved into `refs` once the whole file is read.
struct ValueSpec {
    FieldValue plain;                // everything that is not a reference
    std::vector<std::string> paths;  // references as written
    std::vector<std::string> prefab_names;
    std::vector<RefTarget> refs;
    std::vector<BindingSpec> bindings;
    std::vector<std::string> binding_paths;
};

struct BindingSpec {
    const ObjectSpec* target = nullptr;
    std::string component;
    std::string call;
    const OperationInfo* operation = nullptr;  // the overload its argument count picks
    bool has_arg = false;
    ValueSpec arg;
};

struct FieldSpec {
    const FieldInfo* field = nullptr;
    ValueSpec value;
};

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSpec> fields;
};

struct ObjectSpec {
    std::string name;
    const ObjectSpec* parent = nullptr;  // null for a root
    std::string tag = "Untagged";
    Vec3 position, rotation, scale{1, 1, 1};
    bool active = true;
    bool keep_alive = false;
    std::vector<ComponentSpec> components;
    std::vector<std::unique_ptr<ObjectSpec>> children;

    // "Root/Child/Name", built from the parents: kept only by messages and
    // look-ups, so deep trees do not copy each parent's path into every child.
    std::string path() const;
};

struct SceneDoc {
    std::string file;
    std::string name;
    std::optional<Vec3> gravity;
    std::vector<std::unique_ptr<ObjectSpec>> roots;
    // Prefabs this document names, parsed once.
    std::map<std::string, std::unique_ptr<SceneDoc>> prefabs;
};

struct SceneProblem {
    bool error = true;  // false: a warning (a missing asset, shown as a placeholder)
    std::string message;
};

struct ParsedScene {
    std::unique_ptr<SceneDoc> doc;  // null when the file has an error
    std::vector<SceneProblem> problems;
    std::string first_error() const;
};

struct LiveValue {
    FieldValue value;
    std::string error;                  // empty when `value` is good
    std::vector<std::string> warnings;  // a missing asset, shown as a placeholder
};

class SceneLoader {
public:
    SceneLoader(const TypeRegistry& types, const Assets& assets);

    ParsedScene parse_file(const std::string& path) const;
    ParsedScene parse_text(const std::string& text, const std::string& path) const;

    // Creates the document's objects; awake hooks run once all are in place.
    // Returns the root objects.
    std::vector<GameObject*> instantiate(const SceneDoc& doc, World& world) const;

    // One value written as a scene file writes it, for a field or argument of
    // `kind` in a running world: a reference names an object already there by
    // path, a prefab becomes a parked template. Messages start with `context`.
    LiveValue live_value(FieldKind kind, const std::string& ref_type, const nlohmann::json& written,
                         const std::string& context, World& world) const;

private:
    const TypeRegistry& types_;
    const Assets& assets_;
};

}  // namespace wrapline
