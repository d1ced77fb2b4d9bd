/*
 * Forwards each request to a client that is made on the first one, either by the given maker or by
 * the entry function found in the module. `get` and `download` both go through `client()`; when it
 * returns null they answer with a failed result carrying `load_error_`.
 */
#include "platform/modules/http_module.h"

#include "platform/files/install_layout.h"
#include "platform/module_api/http_host.h"
#include "platform/modules/module_file.h"
#include "platform/modules/module_function.h"

namespace wrapline {

namespace {

using Entry = HttpClient* (*)(HttpHost&);


}  // namespace

HttpModule::HttpModule(const HttpClientContext& host, std::string module_path)
    : context_(host), host_(host), module_path_(std::move(module_path)) {}

HttpModule::HttpModule(const HttpClientContext& host, Maker maker)
    : context_(host), host_(host), maker_(std::move(maker)) {}

HttpModule::~HttpModule() = default;

std::unique_ptr<HttpClient> HttpModule::make(const HttpClientContext& host) { return std::make_unique<HttpModule>(host); }

std::string HttpModule::default_module() { return find_module(program_folder(), "http"); }

// Takes no lock, so requests must not run on two threads at once.
HttpClient* HttpModule::client() {
    // Set before the attempt, so a failure is final: later requests fail with the same stored
    // text, and the log gets one line, not one per request.
    if (!std::exchange(tried_, true)) {
        if (maker_) {
            client_ = maker_(host_);
        } else {
            if (module_path_.empty()) module_path_ = default_module();
            // On failure this fills `load_error_`, which the log line and the failed results then
            // use.
            if (auto entry = reinterpret_cast<Entry>(
                    find_module_function(module_path_, kHttpModuleEntry, "HTTP", load_error_)))
                client_.reset(entry(host_));
        }
        if (!client_) context_.context.log().error("http: " + load_error_);
    }
    return client_.get();
}

HttpRequest HttpModule::get(const std::string& url, Done done) {
    if (HttpClient* c = client()) return c->get(url, std::move(done));
    return hand_over_now(context_.context.main_thread(), url, HttpResult::failed(load_error_), std::move(done));
}

HttpRequest HttpModule::download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                                 Done done) {
    if (HttpClient* c = client()) return c->download(url, path, max_bytes, std::move(done));
    return hand_over_now(context_.context.main_thread(), url, HttpResult::failed(load_error_), std::move(done));
}

}  // namespace wrapline
