#pragma once
// Finds the window module (libwrapline_window.so: the SDL back ends behind
// platform/module_api/window_api.h): in the program itself when it was
// linked in (the test programs link it), else beside the program. The module
// stays loaded for the rest of the process.

#include <string>

#include "engine/core/log.h"
#include "platform/module_api/window_api.h"

namespace wrapline {

class WindowModule {
public:
    explicit WindowModule(std::string module_path = default_module());
    // The module beside the program (installed or in the build tree).
    static std::string default_module();

    // Null, with `why_not`, when neither the program nor the module has it.
    const WindowModuleApi* api(std::string& why_not) const;

private:
    const std::string module_path_;
};

// A module's warnings as warning lines of `log`, which outlives what it is given to.
ModuleWarning warnings_into(Log& log);

}  // namespace wrapline
