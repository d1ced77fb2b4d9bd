#pragma once
// The HTTP client of a runtime the app gave none (a unit test, a scene
// check): every request fails with "no network".

#include "engine/services/http_client.h"

namespace wrapline {

class NoNetworkHttp : public HttpClient {
public:
    explicit NoNetworkHttp(MainThreadQueue& queue) : queue_(queue) {}

    HttpRequest get(const std::string& url, Done done) override {
        return hand_over_now(queue_, url, HttpResult::failed("no network"), std::move(done));
    }
    HttpRequest download(const std::string& url, const std::string&, std::uint64_t, Done done) override {
        return get(url, std::move(done));
    }

private:
    MainThreadQueue& queue_;
};

}  // namespace wrapline
