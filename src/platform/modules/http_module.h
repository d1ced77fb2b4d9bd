#pragma once
// The app's HTTP client: libcurl's, in the HTTP module (libwrapline_http.so)
// loaded with the first request. Linking libcurl into the game would load it
// and the thirty-odd libraries it brings (TLS, compression, name lookup)
// before the first frame; the first request comes later, in the start menu.
// When the module does not load, every request fails with the reason, as an
// unreachable server would. The module's client gets the runtime through a
// RuntimeHttpHost, which this client keeps for as long as that client lives.

#include <functional>
#include <memory>
#include <string>

#include "engine/services/http_client.h"
#include "platform/modules/runtime_http_host.h"

namespace wrapline {

class HttpModule : public HttpClient {
public:
    // What makes the client on its host: the module's maker, or a test's.
    using Maker = std::function<std::unique_ptr<HttpClient>(HttpHost& host)>;

    // An empty path: the default module, found at first use (most runtimes never ask).
    explicit HttpModule(const HttpClientContext& host, std::string module_path = {});
    // A client `maker` makes on the runtime's host, the module left alone.
    HttpModule(const HttpClientContext& host, Maker maker);
    ~HttpModule() override;
    HttpModule(const HttpModule&) = delete;
    HttpModule& operator=(const HttpModule&) = delete;
    // The maker the app hands to every runtime.
    static std::unique_ptr<HttpClient> make(const HttpClientContext& host);
    // The module beside the program (installed or in the build tree).
    static std::string default_module();

    HttpRequest get(const std::string& url, Done done) override;
    HttpRequest download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                         Done done) override;

private:
    // The client, made on first use; null when the module did not load.
    HttpClient* client();

    HttpClientContext context_;
    RuntimeHttpHost host_;
    std::string module_path_;
    const Maker maker_;  // empty: the module's
    bool tried_ = false;
    std::unique_ptr<HttpClient> client_;  // gone before the host
    std::string load_error_;
};

}  // namespace wrapline
