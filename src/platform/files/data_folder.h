#pragma once
// The data folder on the local disk. Every path is checked twice: as text
// (relative, no "..") and on the disk (every link on the way must point
// inside the folder), so nothing outside is read, written or deleted. A
// write goes through a DataFolderReplacement: the target is the old file or
// the new one, never a part of either.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/services/files.h"

namespace wrapline {

class DataFolder : public Files {
public:
    // Makes the folder when it is missing; a folder that cannot be made is
    // logged, and every operation then fails.
    DataFolder(const std::string& root, Log& log);
    // The maker the app hands to the runtime.
    static std::unique_ptr<Files> make(const std::string& root, Log& log);

    // The folder with its links resolved; empty when it could not be used.
    const std::filesystem::path& root() const { return root_; }

    bool file_exists(std::string_view path) override;
    bool folder_exists(std::string_view path) override;
    bool make_folders(std::string_view path) override;
    std::optional<std::string> read(std::string_view path) override;
    bool write(std::string_view path, std::string_view bytes) override;
    std::unique_ptr<FileReplacement> begin_replace(std::string_view path) override;
    bool remove(std::string_view path) override;
    std::string full_path(std::string_view path) override;
    std::optional<std::uint64_t> bytes_of(std::string_view path) override;  // data_folder_sizes.cpp

private:
    struct Place {
        std::filesystem::path relative;  // below the folder, as checked
        std::filesystem::path real;      // on the disk, links followed
    };
    // Where `path` is, or no value (logged) when it is refused.
    std::optional<Place> place(std::string_view path, std::string_view doing);
    // The entry `path` names, in its folder with links resolved: a write
    // replaces, and a delete removes, a link itself rather than what it names.
    std::optional<std::filesystem::path> entry(std::string_view path, std::string_view doing);
    // Where `relative` is with each link on the way replaced by its target,
    // or no value (with `why`) when one of them points out of the folder. A
    // link that names nothing yet is checked as well: a write would go there.
    std::optional<std::filesystem::path> walk(const std::filesystem::path& relative, std::string& why) const;
    bool inside(const std::filesystem::path& path) const;
    bool refuse(std::string_view doing, std::string_view path, const std::string& why);
    bool fail(std::string_view doing, std::string_view path, int error);
    bool fail(std::string_view doing, std::string_view path, const std::string& cause);

    std::filesystem::path root_;
    Log& log_;
    unsigned next_part_ = 0;  // numbers the files a write fills before its rename
};

}  // namespace wrapline
