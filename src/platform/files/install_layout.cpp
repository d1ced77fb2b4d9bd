/*
 * Finds the content folder, the Java jar and its class archive by trying fixed places around the
 * program's folder, installed layout first and build tree second. Callers pass in what
 * program_folder() returned, and the jar path found is the input for find_class_archive. An empty
 * string or path means not found; nothing is logged.
 */
#include "platform/files/install_layout.h"

#include <initializer_list>
#include <system_error>

namespace wrapline {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJarName = "wrapline-java.jar";

// The first of `candidates` that is a regular file, as an absolute path.
std::string first_file(std::initializer_list<fs::path> candidates, const char* file) {
    // What comes back is the folder that holds the file, not the file's own path; find_java_jar
    // adds the name again.
    std::error_code ec;
    for (const fs::path& folder : candidates) {
        if (folder.empty()) continue;
        if (fs::is_regular_file(folder / file, ec)) return fs::absolute(folder, ec).lexically_normal().string();
    }
    return {};
}

}  // namespace

fs::path program_folder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

std::string find_content_folder(const fs::path& program) {
    // For a program in /usr/bin this is /usr/share/wrapline.
    const fs::path installed = program.empty() ? fs::path() : program.parent_path() / "share" / "wrapline";
    const fs::path build_tree = program.empty() ? fs::path() : program / "content";
    return first_file({installed, build_tree, fs::path("content")}, "build.json");
}

std::string find_java_jar(const fs::path& program) {
    // Without this, an empty program folder would turn the candidates into paths below the working
    // folder.
    if (program.empty()) return {};
    const std::string folder =
        first_file({program.parent_path() / "share" / "wrapline" / "java", program / "java"}, kJarName);
    return folder.empty() ? folder : (fs::path(folder) / kJarName).string();
}

std::string find_class_archive(const fs::path& jar) {
    if (jar.empty()) return {};
    fs::path archive = jar;
    archive.replace_extension(".jsa");
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec) || !fs::is_regular_file(jar, ec)) return {};
    const auto made = fs::last_write_time(archive, ec);
    if (ec) return {};
    const auto jar_made = fs::last_write_time(jar, ec);
    // Equal times are accepted; only an archive strictly older than its jar is turned down.
    if (ec || made < jar_made) return {};
    return archive.string();
}

}  // namespace wrapline
