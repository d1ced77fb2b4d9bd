#pragma once
// A path from game code, checked before anything on the disk is looked at:
// relative, no ".." part, no NUL byte. "." parts and repeated slashes drop out.

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace wrapline {

struct RefusedPath {
    std::string why;
};

// The path below the folder ("" for the folder itself), or why it is refused.
std::variant<std::filesystem::path, RefusedPath> relative_data_path(std::string_view text);

}  // namespace wrapline
