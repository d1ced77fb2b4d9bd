#pragma once
// Writes a file whole or not at all: the bytes go to a part file of their own
// beside the target (made new, never through a link), are synced, and the
// part file is renamed over the target, which is then the old file or the new
// one, never a part of either. A disk that fills up leaves the old file.

#include <filesystem>
#include <string>
#include <string_view>

namespace wrapline {

// "" once the bytes are in place, else why not (the target is as it was).
std::string write_whole_file(const std::filesystem::path& target, std::string_view bytes);

// The name of a part file for `target`, unique in this process: ".NAME.part-PID-TAG".
std::filesystem::path part_file_for(const std::filesystem::path& target, std::string_view tag);

}  // namespace wrapline
