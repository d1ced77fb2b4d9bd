#pragma once

namespace wrapline {

class TypeRegistry;

// Adds the navigation and menu component classes to a type registry.
void register_navigation_types(TypeRegistry& types);

}  // namespace wrapline
