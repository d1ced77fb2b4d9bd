/*
 * Declares the one call that registers the promotion's component classes.
 */
#pragma once
#include "engine/core/type_registry.h"

namespace wrapline {

void register_crossprom_types(TypeRegistry& types);

}  // namespace wrapline
