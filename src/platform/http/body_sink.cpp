/*
 * Passes each piece of a body to a file or to memory, and keeps the first error so that later
 * pieces are refused.
 */
#include "platform/http/body_sink.h"

#include "engine/core/log.h"

namespace wrapline {

bool BodySink::take(std::string_view bytes) {
    if (!error_.empty()) return false;
    if (file_) {
        if (!file_->append(bytes)) error_ = cannot_write_text(path_);
    } else if (bytes.size() > max_ - body_.size()) {
        // With a limit of 10 and 8 bytes held, a piece of 3 is refused whole. What is held stays
        // within max_, so the subtraction does not wrap.
        error_ = body_too_large_text(max_);
    } else {
        body_.append(bytes);
    }
    return error_.empty();
}

std::string body_too_large_text(std::size_t max_bytes) {
    return "body too large: over " + std::to_string(max_bytes) + " bytes";
}

std::string cannot_write_text(std::string_view path) {
    return "cannot write " + quoted_for_log(path) + " in the data folder";
}

}  // namespace wrapline
