#pragma once
// A replacement of one data-folder file: the bytes go to a part file of its
// own beside the target, are flushed, and the part file is renamed over the
// target. The target is the old file or the new one, never a part of either.

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/services/file_replacement.h"

namespace wrapline {

class DataFolderReplacement : public FileReplacement {
public:
    // Takes the open part file `fd`; `shown` is the path as game code gave it,
    // for the log lines.
    DataFolderReplacement(int fd, std::filesystem::path part, std::filesystem::path target, std::string shown,
                          Log& log);
    ~DataFolderReplacement() override;
    DataFolderReplacement(const DataFolderReplacement&) = delete;
    DataFolderReplacement& operator=(const DataFolderReplacement&) = delete;

    bool append(std::string_view bytes) override;
    bool flush() override;
    bool put_in_place() override;

private:
    bool fail(int error);

    int fd_;
    std::filesystem::path part_, target_;
    std::string shown_;
    Log& log_;
    bool failed_ = false, flushed_ = false, placed_ = false;
};

}  // namespace wrapline
