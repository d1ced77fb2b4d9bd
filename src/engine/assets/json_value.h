#pragma once
// Scene-file JSON to reflected values for the kinds that need no look-up:
// flags, numbers, texts, vectors, colours, rectangles, asset names and their
// lists. References and bindings name objects, so the scene loader reads them.

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/core/field_value.h"

namespace wrapline {

bool is_plain_kind(FieldKind kind);

// Empty when the JSON is not a value of that kind (or the kind is not plain).
// An integer field takes only whole numbers; a number field either; an asset
// name may be null (no asset).
std::optional<FieldValue> plain_value_from_json(FieldKind kind, const nlohmann::json& v);

}  // namespace wrapline
