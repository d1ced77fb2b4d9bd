#pragma once

namespace wrapline {

class TypeRegistry;

// Adds the rope and line colliders, the outcome reactors and level props and
// the older drag controller.
void register_level_prop_types(TypeRegistry& types);

}  // namespace wrapline
