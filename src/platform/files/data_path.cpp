/*
 * Rebuilds the path from its slash-separated parts by looking at the text alone, so links on the
 * disk are not seen here.
 */
#include "platform/files/data_path.h"

namespace wrapline {

std::variant<std::filesystem::path, RefusedPath> relative_data_path(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return RefusedPath{"it holds a NUL byte"};
    if (!text.empty() && text.front() == '/') return RefusedPath{"it is absolute"};
    std::filesystem::path relative;
    size_t begin = 0;
    // An empty part is skipped, so "a//./b/" gives "a/b". With a trailing slash, begin equals the
    // size once more and yields one last empty part.
    while (begin <= text.size()) {
        size_t slash = text.find('/', begin);
        if (slash == std::string_view::npos) slash = text.size();
        std::string_view part = text.substr(begin, slash - begin);
        if (part == "..") return RefusedPath{"it climbs out with \"..\""};
        if (!part.empty() && part != ".") relative /= std::string(part);
        begin = slash + 1;
    }
    return relative;
}

}  // namespace wrapline
