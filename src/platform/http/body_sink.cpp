/*
 * Counts a body's bytes against its limit and remembers the first error, after which take refuses
 * everything.
 */
#include "platform/http/body_sink.h"

#include "engine/core/log.h"

namespace wrapline {

bool BodySink::take(std::string_view bytes) {
    if (!error_.empty()) return false;
    // `taken_` never passes a non-zero `max_`, so the subtraction cannot wrap: with 7 of 10 taken,
    // 3 more fit and 4 are refused whole.
    if (max_ > 0 && bytes.size() > max_ - taken_) {
        error_ = body_too_large_text(max_);
        return false;
    }
    taken_ += bytes.size();
    if (file_) {
        if (!file_->append(bytes)) error_ = cannot_write_text(path_);
    } else {
        body_.append(bytes);
    }
    return error_.empty();
}

std::string cannot_write_text(std::string_view path) {
    return "cannot write " + quoted_for_log(path) + " in the data folder";
}

}  // namespace wrapline
