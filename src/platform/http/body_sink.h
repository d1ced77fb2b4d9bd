#pragma once
// Where a transfer's body goes, on the worker thread: into memory up to the
// limit, or into the file that replaces a download's target.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/services/file_replacement.h"
#include "engine/services/http_client.h"

namespace wrapline {

class BodySink {
public:
    // Kept in memory, at most `max_bytes`.
    explicit BodySink(std::size_t max_bytes) : max_(max_bytes) {}
    // Into `file`, the replacement of `path` in the data folder, at most
    // `max_bytes` (0: no limit).
    BodySink(FileReplacement& file, std::string path, std::size_t max_bytes = 0)
        : file_(&file), path_(std::move(path)), max_(max_bytes) {}

    // False, with error() set, when the body cannot go on.
    bool take(std::string_view bytes);
    const std::string& error() const { return error_; }
    // The limit of the body, in memory or in the file; 0 for none.
    std::size_t max_bytes() const { return max_; }
    std::string take_body() { return std::move(body_); }

private:
    FileReplacement* file_ = nullptr;
    std::string path_;
    std::size_t max_ = 0;
    std::size_t taken_ = 0;
    std::string body_;
    std::string error_;
};

// The error of a download whose file could not be written.
std::string cannot_write_text(std::string_view path);

}  // namespace wrapline
