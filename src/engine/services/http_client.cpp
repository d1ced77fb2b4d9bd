/*
 * Queues a result that is already known and returns a request whose cancel() reaches the same
 * queue ticket.
 */
#include "engine/services/http_client.h"

namespace wrapline {

HttpRequest hand_over_now(MainThreadQueue& queue, const std::string& url, HttpResult result, HttpClient::Done done) {
    HandOver ticket = queue.expect(0, "GET " + url);
    ticket.post([result = std::move(result), done = std::move(done)] { done(result); });
    return HttpRequest([ticket] { ticket.cancel(); });
}

}  // namespace wrapline
