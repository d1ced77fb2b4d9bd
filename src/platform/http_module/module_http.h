#pragma once
// The app's HTTP client: libcurl's, in a module loaded with the first
// request. Linking libcurl into the game would load it and the thirty-odd
// libraries it brings (TLS, compression, name lookup) before the first frame;
// the first request comes later, in the start menu. When the module does not
// load, every request fails with the reason, as an unreachable server would.

#include <memory>
#include <string>

#include "engine/services/http_client.h"

namespace wrapline {

class ModuleHttp : public HttpClient {
public:
    explicit ModuleHttp(const HttpClientContext& host, std::string module_path = default_module());
    // The maker the app hands to every runtime.
    static std::unique_ptr<HttpClient> make(const HttpClientContext& host);
    // The module beside the program (installed or in the build tree).
    static std::string default_module();

    HttpRequest get(const std::string& url, Done done) override;
    HttpRequest download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                         Done done) override;

private:
    // The module's client, made on first use; null when the module did not load.
    HttpClient* client();

    HttpClientContext host_;
    const std::string module_path_;
    bool tried_ = false;
    std::unique_ptr<HttpClient> client_;
    std::string load_error_;
};

}  // namespace wrapline
