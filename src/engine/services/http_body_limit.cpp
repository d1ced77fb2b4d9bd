// The body-limit texts on their own, so the HTTP module can build them in
// without the rest of the client's helpers (which stand on the main thread's
// queue, a program's part).
#include "engine/services/http_client.h"

namespace wrapline {

std::string body_too_large_text(std::uint64_t max_bytes) {
    return "body too large: over " + std::to_string(max_bytes) + " bytes";
}

bool is_body_too_large(const HttpResult& result) { return result.error.rfind("body too large: ", 0) == 0; }

}  // namespace wrapline
