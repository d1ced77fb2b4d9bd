#pragma once
// Where the game's own files are, found from the program's location so an
// installed copy needs no path of the machine it was built on:
//   installed   PREFIX/bin/wrapline, PREFIX/share/wrapline/ (content),
//               PREFIX/share/wrapline/java/ (the Java side's jar, and the
//               JVM's class-data archive made for it),
//               PREFIX/lib/wrapline/ (the modules: platform/modules/module_file.h)
//   build tree  BUILD/wrapline, BUILD/content (a link to the sources' content),
//               BUILD/java/, BUILD/ (the modules)

#include <filesystem>
#include <string>

namespace wrapline {

// The folder of the running program; empty when the system does not say.
std::filesystem::path program_folder();

// The content folder (one that holds "build.json") of an install or a build
// tree around `program`, else "content" below the working folder, else empty.
std::string find_content_folder(const std::filesystem::path& program);

// The Java side's jar of an install or a build tree around `program`; empty
// when neither holds it.
std::string find_java_jar(const std::filesystem::path& program);

// The JVM's class-data archive made for `jar`: beside it, of the same name
// ending in ".jsa", a regular file no older than the jar; else empty (an
// archive older than its jar was made for another one).
std::string find_class_archive(const std::filesystem::path& jar);

}  // namespace wrapline
