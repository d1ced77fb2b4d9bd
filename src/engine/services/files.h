#pragma once
// The app's persistent data folder, seen from game code: every path is
// relative to the folder ("CustomAds/Name/Name.mp4"). A path that would leave
// the folder (absolute, with "..", or through a link pointing out) is refused
// with a log line; a failure (permission, a full disk) is a log line naming
// the path and the cause. Both give false or no value, never an exception.
// The empty path is the folder itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/file_replacement.h"

namespace wrapline {

class Files {
public:
    virtual ~Files() = default;

    virtual bool file_exists(std::string_view path) = 0;
    virtual bool folder_exists(std::string_view path) = 0;
    // Makes the folder and any missing parents; true when it is there after.
    virtual bool make_folders(std::string_view path) = 0;
    // Every byte of the file.
    virtual std::optional<std::string> read(std::string_view path) = 0;
    // Replaces the file as a whole: a write cut short leaves the old file.
    virtual bool write(std::string_view path, std::string_view bytes) = 0;
    // The same, for bytes that come in pieces: the file takes its name only
    // when the replacement is put in place. Null (logged) when the path is
    // refused or its folder cannot take a file.
    virtual std::unique_ptr<FileReplacement> begin_replace(std::string_view path) = 0;
    // Deletes a file (not a folder).
    virtual bool remove(std::string_view path) = 0;
    // Where the path is on the machine, for a player that opens files itself;
    // "" when the path is refused.
    virtual std::string full_path(std::string_view path) = 0;
    // The bytes of a file, or of every file below a folder (links are not
    // followed); 0 for nothing there, none when the path is refused or the
    // files cannot be counted.
    virtual std::optional<std::uint64_t> bytes_of(std::string_view path) {
        (void)path;
        return std::nullopt;
    }
};

}  // namespace wrapline
