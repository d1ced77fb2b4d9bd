#pragma once
// Where the game's modules are. Module NAME is the file libwrapline_NAME.so,
// loaded by the class NameModule of platform/modules/NAME_module.h:
//   installed   PREFIX/lib/wrapline/ beside PREFIX/bin/wrapline
//   build tree  beside the program

#include <filesystem>
#include <string>

namespace wrapline {

// "libwrapline_NAME.so".
std::string module_file_name(const std::string& name);

// Module `name` of an install or a build tree around the program folder
// `program`, as an absolute path; empty when neither holds it.
std::string find_module(const std::filesystem::path& program, const std::string& name);

}  // namespace wrapline
