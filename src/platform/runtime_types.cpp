#include "platform/runtime_types.h"

#include "platform/runtime.h"

namespace wrapline {

void register_runtime_types(TypeRegistry&) {}

void install_runtime_subsystems(Runtime&) {}

}  // namespace wrapline
