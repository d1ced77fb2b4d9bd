#pragma once
// HTTP GET for game code. A request's completion always runs on the main
// thread, at step 1 of a later frame (never inside the call that asked), with
// either an error text or the body. Routines await it instead
// (engine/services/http_wait.h, or `co_await http_get(url)` from
// engine/runtime.h).
//
// Besides http:// and https://, a client serves content://promo/PATH from the
// content folder's promo/ (the offline promotion feed and its videos).

#include <functional>
#include <string>
#include <utility>

#include "engine/core/context.h"
#include "engine/services/files.h"
#include "engine/services/network_settings.h"

namespace wrapline {

struct HttpResult {
    // Empty when the request succeeded; otherwise what went wrong, e.g.
    // "no network", "HTTP 404", "connection refused: ...", "timed out: ...".
    std::string error;
    int status = 0;    // the HTTP status; 0 when no answer came
    std::string body;  // every byte of the body (its text); empty for a download
    bool ok() const { return error.empty(); }
    static HttpResult failed(std::string error, int status = 0) {
        HttpResult r;
        r.error = std::move(error);
        r.status = status;
        return r;
    }
};

// One request in flight, as its asker holds it.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // Main thread: the completion will never run, and the transfer stops.
    void cancel() {
        if (auto c = std::exchange(cancel_, {})) c();
    }

private:
    std::function<void()> cancel_;
};

class HttpClient {
public:
    using Done = std::function<void(HttpResult)>;
    virtual ~HttpClient() = default;

    // Main thread: GET `url`, the body kept in memory.
    virtual HttpRequest get(const std::string& url, Done done) = 0;
    // Main thread: GET `url` into `path` of the data folder (as Files takes
    // it, folders made as needed). The file takes its name only once the body
    // is whole: after a failure the old file is left as it was. A body past
    // `max_bytes` (0: no limit of the asker's; the client's own video cap
    // holds either way) fails with body_too_large_text, its bytes dropped.
    // The file work (writing, flushing, the rename) is off the main thread.
    virtual HttpRequest download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                                 Done done) = 0;
};

// What the runtime lends a client it makes.
struct HttpClientContext {
    Context& context;          // the main-thread queue, the log, online(), the clock
    Files& files;              // where downloads go
    std::string content_dir;   // what content:// addresses read from
    NetworkSettings settings{};  // time limits, size caps, trusted authorities
};

// The error of a body past its limit: "body too large: over N bytes".
std::string body_too_large_text(std::uint64_t max_bytes);
bool is_body_too_large(const HttpResult& result);

// For clients: a result known at once still comes through the main-thread
// queue, at step 1 of the next frame.
HttpRequest hand_over_now(MainThreadQueue& queue, const std::string& url, HttpResult result, HttpClient::Done done);

}  // namespace wrapline
