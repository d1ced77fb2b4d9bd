#pragma once

namespace wrapline {

class TypeRegistry;

// The start-up folder's component classes.
void register_startup_types(TypeRegistry& types);

}  // namespace wrapline
