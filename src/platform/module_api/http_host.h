#pragma once
// What the program lends the HTTP module (libwrapline_http.so) with each
// client it makes: the runtime's state and its main-thread hand-over, behind
// virtual calls, so the module calls nothing of the program's.

#include <functional>
#include <memory>
#include <string>

#include "engine/services/files.h"
#include "engine/services/http_client.h"
#include "engine/services/network_settings.h"

namespace wrapline {

// The ticket of one answer on its way to the main thread (a HandOver).
class HttpAnswer {
public:
    virtual ~HttpAnswer() = default;
    // Any thread, at most once: `work` runs at step 1 of a later frame.
    virtual void post(std::function<void()> work) = 0;
    // Main thread: the answer will never run.
    virtual void cancel() = 0;
};

class HttpHost {
public:
    virtual ~HttpHost() = default;
    // Main thread unless said.
    virtual bool online() const = 0;
    virtual bool virtual_clock() const = 0;
    // How long (wall seconds) a virtual-clock frame waits for a due answer.
    virtual double answer_wait_limit() const = 0;
    // A ticket for an answer due as soon as it comes, named `what` in the log
    // should it never come.
    virtual std::shared_ptr<HttpAnswer> expect(const std::string& what) = 0;
    // Where downloads go.
    virtual Files& files() = 0;
    // What content:// addresses read from.
    virtual const std::string& content_dir() const = 0;
    // Time limits, size caps and trusted authorities, from the settings.
    virtual const NetworkSettings& network_settings() const = 0;
};

// The module's one symbol: a new client on `host`, which outlives it.
inline constexpr const char* kHttpModuleEntry = "wrapline_make_http_client";

}  // namespace wrapline

extern "C" [[gnu::visibility("default")]] wrapline::HttpClient* wrapline_make_http_client(wrapline::HttpHost& host);
