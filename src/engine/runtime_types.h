#pragma once
// The runtime's own component types (camera, physics, renderers, UI) and the
// services that come with every runtime context.

namespace wrapline {

class Runtime;
class TypeRegistry;

void register_runtime_types(TypeRegistry& types);
void install_runtime_subsystems(Runtime& runtime);

}  // namespace wrapline
