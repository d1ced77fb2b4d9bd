/*
 * Finds a module's entry function by name, first among the symbols already loaded in the process,
 * then by loading the module file; on failure it returns null and fills `error`.
 */
#include "platform/modules/module_function.h"

#include <dlfcn.h>

namespace wrapline {

void* find_module_function(const std::string& module_path, const char* function, const std::string& what,
                           std::string& error) {
    if (void* linked = dlsym(RTLD_DEFAULT, function)) return linked;
    // dlopen("") would hand back the program itself.
    if (module_path.empty()) {
        error = "no " + what + " module beside the program";
        return nullptr;
    }
    // The handle is not closed, since the returned function needs the module to stay loaded.
    void* module = dlopen(module_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = "the " + what + " module " + module_path + " did not load: " + (why ? why : "no reason given");
        return nullptr;
    }
    void* found = dlsym(module, function);
    if (!found) error = "the " + what + " module " + module_path + " has no " + function;
    return found;
}

}  // namespace wrapline
