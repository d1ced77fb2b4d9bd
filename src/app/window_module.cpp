/*
 * Looks up the window entry function by name and calls it for its table of functions; a failed
 * lookup gives null.
 */
#include "app/window_module.h"

#include "platform/files/install_layout.h"
#include "platform/files/module_function.h"

namespace wrapline {

namespace {

// Must equal the extern "C" function's name exactly, since the lookup is by text.
constexpr const char* kEntryName = "wrapline_window_module_entry";

using EntryFunction = const WindowModuleEntry* (*)();

}  // namespace

WindowModule::WindowModule(std::string module_path) : module_path_(std::move(module_path)) {}

std::string WindowModule::default_module() { return find_window_module(program_folder()); }

const WindowModuleEntry* WindowModule::entry(std::string& why_not) const {
    auto made = reinterpret_cast<EntryFunction>(find_module_function(module_path_, kEntryName, "window", why_not));
    return made ? made() : nullptr;
}

}  // namespace wrapline
