/*
 * Looks up the window module's entry function and calls it to get the API table.
 */
#include "platform/modules/window_module.h"

#include "platform/files/install_layout.h"
#include "platform/modules/module_file.h"
#include "platform/modules/module_function.h"

namespace wrapline {

WindowModule::WindowModule(std::string module_path) : module_path_(std::move(module_path)) {}

std::string WindowModule::default_module() { return find_module(program_folder(), "window"); }

const WindowModuleApi* WindowModule::api(std::string& why_not) const {
    // Nothing is cached here: each api() call repeats the lookup, and find_module_function writes
    // the reason into why_not when it returns null.
    auto entry = reinterpret_cast<WindowModuleEntry>(find_module_function(module_path_, kWindowModuleEntry, "window", why_not));
    return entry ? entry() : nullptr;
}

ModuleWarning warnings_into(Log& log) {
    return [&log](const std::string& text) { log.warning(text); };
}

}  // namespace wrapline
