/*
 * Walks a parsed scene with its prefabs and looks up components, fields and references on what it
 * finds. Component and value lookups hand out pointers into the parsed objects, so a result lives
 * no longer than they do. Nothing found gives null.
 */
#include "app/check/scene_specs.h"

#include "engine/core/type_registry.h"

namespace wrapline {

namespace {

void visit_tree(const SceneDoc& doc, const ObjectSpec& object,
                const std::function<void(const SceneDoc&, const ObjectSpec&)>& visit) {
    visit(doc, object);
    for (auto& child : object.children) visit_tree(doc, *child, visit);
}

}  // namespace

void for_each_object(const SceneDoc& doc, const std::function<void(const SceneDoc&, const ObjectSpec&)>& visit) {
    for (auto& root : doc.roots) visit_tree(doc, *root, visit);
    // Recursing on the prefab's document, not just its roots, also reaches prefabs that a prefab
    // names. One named by two documents is visited once for each.
    for (auto& [name, prefab] : doc.prefabs) for_each_object(*prefab, visit);
}

const ComponentSpec* component_of(const ObjectSpec& object, const std::string& type) {
    for (auto& c : object.components)
        if (c.type->is_a(type)) return &c;
    return nullptr;
}

bool carries(const ObjectSpec& object, const std::string& type) { return component_of(object, type) != nullptr; }

const ValueSpec* field_value(const ComponentSpec& component, const std::string& field) {
    for (auto& f : component.fields)
        if (f.field->name == field) return &f.value;
    return nullptr;
}

const ObjectSpec* referenced_object(const ComponentSpec& component, const std::string& field) {
    const ValueSpec* v = field_value(component, field);
    // front() on an empty list is undefined, hence the test; of several references only the first
    // counts.
    if (!v || v->refs.empty()) return nullptr;
    return v->refs.front().object;
}

std::string place(const SceneDoc& doc, const ObjectSpec& object, const std::string& component,
                  const std::string& field) {
    std::string out = doc.file + ": object '" + object.path() + "'";
    if (!component.empty()) out += ", component '" + component + "'";
    if (!field.empty()) out += ", field '" + field + "'";
    return out;
}

}  // namespace wrapline
