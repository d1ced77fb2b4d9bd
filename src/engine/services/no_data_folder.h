#pragma once
// The files of a runtime without a data folder (a scene check, a unit test on
// the memory store): every operation is logged and fails.

#include "engine/core/log.h"
#include "engine/services/files.h"

namespace wrapline {

class NoDataFolder : public Files {
public:
    explicit NoDataFolder(Log& log) : log_(log) {}

    bool file_exists(std::string_view path) override { return refuse(path); }
    bool folder_exists(std::string_view path) override { return refuse(path); }
    bool make_folders(std::string_view path) override { return refuse(path); }
    std::optional<std::string> read(std::string_view path) override;
    bool write(std::string_view path, std::string_view) override { return refuse(path); }
    std::unique_ptr<FileReplacement> begin_replace(std::string_view path) override;
    bool remove(std::string_view path) override { return refuse(path); }
    std::string full_path(std::string_view path) override;

private:
    bool refuse(std::string_view path);
    Log& log_;
};

}  // namespace wrapline
