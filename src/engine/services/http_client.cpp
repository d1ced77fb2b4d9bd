#include "engine/services/http_client.h"

namespace wrapline {

std::string body_too_large_text(std::uint64_t max_bytes) {
    return "body too large: over " + std::to_string(max_bytes) + " bytes";
}

bool is_body_too_large(const HttpResult& result) { return result.error.rfind("body too large: ", 0) == 0; }

HttpRequest hand_over_now(MainThreadQueue& queue, const std::string& url, HttpResult result, HttpClient::Done done) {
    HandOver ticket = queue.expect(0, "GET " + url);
    ticket.post([result = std::move(result), done = std::move(done)] { done(result); });
    return HttpRequest([ticket] { ticket.cancel(); });
}

}  // namespace wrapline
