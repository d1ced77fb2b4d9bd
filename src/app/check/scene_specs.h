#pragma once
// Reading a parsed scene document the way the checks need it: every object
// (of the scene and of the prefabs it names), a component by type, and what
// a reference field of a component names.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"

namespace wrapline {

// Calls `visit` for every object of the document, parents before children,
// then for every object of the prefabs it names (with the prefab's document).
void for_each_object(const SceneDoc& doc, const std::function<void(const SceneDoc&, const ObjectSpec&)>& visit);

// The first component of `type` (or of a type derived from it) on the object.
const ComponentSpec* component_of(const ObjectSpec& object, const std::string& type);
bool carries(const ObjectSpec& object, const std::string& type);

// The value the file gives the field, or null when the file leaves it unset.
const ValueSpec* field_value(const ComponentSpec& component, const std::string& field);
// The object a reference field names, or null when it is unset, null, or a prefab.
const ObjectSpec* referenced_object(const ComponentSpec& component, const std::string& field);

// "FILE: object 'PATH', component 'TYPE', field 'FIELD'" as the loader writes it.
std::string place(const SceneDoc& doc, const ObjectSpec& object, const std::string& component = {},
                  const std::string& field = {});

}  // namespace wrapline
