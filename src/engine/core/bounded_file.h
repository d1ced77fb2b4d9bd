#pragma once
// Reading a file named from outside (a scene, a configuration, a script): it
// must be a regular file of bounded size. The open never blocks, so a FIFO, a
// device such as /dev/zero or a folder is refused with a message instead of
// hanging the game or filling its memory.

#include <cstddef>
#include <string>

namespace wrapline {

struct BoundedFile {
    std::string text;
    // Empty when read. Otherwise why not, without the path: "No such file or
    // directory", "a folder, not a file", "not a regular file (a FIFO)",
    // "bigger than 1 MB".
    std::string error;
    bool cannot_open = false;  // the open itself failed (missing, no permission)
    bool ok() const { return error.empty(); }
};

// Sizes of the files the game reads, generous beside the real ones.
inline constexpr std::size_t kSettingsFileBytes = 1 << 20;    // configuration, build list, ads profile
inline constexpr std::size_t kContentFileBytes = 64 << 20;    // scenes, prefabs, controllers
inline constexpr std::size_t kScriptFileBytes = 256 << 20;    // scenarios and recordings

BoundedFile read_bounded_file(const std::string& path, std::size_t max_bytes);

// Why a file that is about to be written cannot be, when it is there and is
// not a regular file (a FIFO would block the write); empty when it may be.
std::string unwritable_file_problem(const std::string& path);

}  // namespace wrapline
