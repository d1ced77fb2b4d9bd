#pragma once
// A function the game keeps in one of its modules (the window, HTTP and
// video modules): taken from the program itself when the program has
// it linked in and exported (the test programs do), else from the module at
// `module_path`, which then stays loaded for the rest of the process.

#include <string>

namespace wrapline {

// Null, with `error` naming `what` the module is, when neither has it.
void* find_module_function(const std::string& module_path, const char* function, const std::string& what,
                           std::string& error);

}  // namespace wrapline
