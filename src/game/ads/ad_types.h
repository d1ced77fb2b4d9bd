#pragma once

namespace wrapline {

class TypeRegistry;

// Adds the ad manager component classes to a type registry.
void register_ad_types(TypeRegistry& types);

}  // namespace wrapline
