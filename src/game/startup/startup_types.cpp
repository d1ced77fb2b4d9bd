/*
 * Adds LoadingScene to the registry, making it known as a component type.
 */
#include "game/startup/startup_types.h"

#include "engine/core/type_registry.h"
#include "game/startup/loading_scene.h"

namespace wrapline {

void register_startup_types(TypeRegistry& types) { types.add<LoadingScene>(); }

}  // namespace wrapline
