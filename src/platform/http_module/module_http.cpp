/*
 * Forwards requests to a client that a separately loaded module makes, and loads that module on
 * the first get or download. Both go through client(), which tries once and keeps either the
 * client or the failure for later requests. Nothing here takes a lock, so calls must not overlap.
 */
#include "platform/http_module/module_http.h"

#include "platform/files/install_layout.h"
#include "platform/files/module_function.h"

namespace wrapline {

namespace {

// Must match the extern "C" function in curl_http_module.cpp, which is looked up by this text.
constexpr const char* kMakerName = "wrapline_make_http_client";

using Maker = HttpClient* (*)(const HttpClientContext&);

}  // namespace

ModuleHttp::ModuleHttp(const HttpClientContext& host, std::string module_path)
    : host_(host), module_path_(std::move(module_path)) {}

std::unique_ptr<HttpClient> ModuleHttp::make(const HttpClientContext& host) { return std::make_unique<ModuleHttp>(host); }

std::string ModuleHttp::default_module() { return find_http_module(program_folder()); }

HttpClient* ModuleHttp::client() {
    // exchange returns the old value, so only the first call enters; a failed load is logged once
    // and not tried again.
    if (!std::exchange(tried_, true)) {
        if (auto maker = reinterpret_cast<Maker>(find_module_function(module_path_, kMakerName, "HTTP", load_error_)))
            client_.reset(maker(host_));
        if (!client_) host_.context.log().error("http: " + load_error_);
    }
    return client_.get();
}

HttpRequest ModuleHttp::get(const std::string& url, Done done) {
    if (HttpClient* c = client()) return c->get(url, std::move(done));
    return hand_over_now(host_.context.main_thread(), url, HttpResult::failed(load_error_), std::move(done));
}

HttpRequest ModuleHttp::download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                                 Done done) {
    if (HttpClient* c = client()) return c->download(url, path, max_bytes, std::move(done));
    return hand_over_now(host_.context.main_thread(), url, HttpResult::failed(load_error_), std::move(done));
}

}  // namespace wrapline
