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

// Removes the part files that writers of `target` killed mid-write left
// beside it (".NAME.part-PID-..." of a process that is gone); those of a live
// process, another copy of the game writing now, stay.
void remove_stale_part_files(const std::filesystem::path& target);

// The name of a part file for `target`, unique in this process: ".NAME.part-PID-TAG".
std::filesystem::path part_file_for(const std::filesystem::path& target, std::string_view tag);

}  // namespace wrapline
