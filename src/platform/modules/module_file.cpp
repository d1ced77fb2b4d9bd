/*
 * Builds module file names and looks for the file in two folders, the installed one first: for
 * program folder /opt/w/bin, that is /opt/w/lib/wrapline, then /opt/w/bin itself.
 */
#include "platform/modules/module_file.h"

#include <system_error>

namespace wrapline {

namespace fs = std::filesystem;

std::string module_file_name(const std::string& name) { return "libwrapline_" + name + ".so"; }

std::string find_module(const fs::path& program, const std::string& name) {
    if (program.empty()) return {};
    const std::string file = module_file_name(name);
    std::error_code ec;
    for (const fs::path& folder : {program.parent_path() / "lib" / "wrapline", program})
        if (fs::is_regular_file(folder / file, ec)) return (fs::absolute(folder, ec).lexically_normal() / file).string();
    return {};
}

}  // namespace wrapline
