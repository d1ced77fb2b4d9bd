#pragma once
// Finds the window's code: in the program itself when it was linked in (the
// test programs link it), else in the window module beside the program. The
// module stays loaded for the rest of the process.

#include <string>

#include "app/window_module_entry.h"

namespace wrapline {

class WindowModule {
public:
    explicit WindowModule(std::string module_path = default_module());
    // The module beside the program (installed or in the build tree).
    static std::string default_module();

    // Null, with `why_not`, when neither the program nor the module has it.
    const WindowModuleEntry* entry(std::string& why_not) const;

private:
    const std::string module_path_;
};

}  // namespace wrapline
