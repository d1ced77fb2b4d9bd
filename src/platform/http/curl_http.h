#pragma once
// The HTTP client on libcurl. Transfers run on a few worker threads, started
// with the first request; each completion is handed to the main thread
// through a ticket of the main-thread queue, so under the virtual clock it
// lands in the frame after the request whatever the network's speed. A
// download's file is written, flushed and renamed on the worker: the main
// thread only learns the result. Every request has a total deadline. Offline
// (Context::online() false) a request fails at once without touching the
// network; content:// addresses are read from the content folder instead.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/http_client.h"
#include "platform/http/http_settings.h"

namespace wrapline {

class CurlHttp : public HttpClient {
public:
    // With the settings of the host's NetworkSettings.
    explicit CurlHttp(const HttpClientContext& host);
    CurlHttp(const HttpClientContext& host, HttpSettings settings);
    // Stops the transfers in flight; their completions never run.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    // The maker the app hands to the runtime.
    static std::unique_ptr<HttpClient> make(const HttpClientContext& host);

    HttpRequest get(const std::string& url, Done done) override;
    HttpRequest download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                         Done done) override;

private:
    struct Job;
    HttpRequest submit(const std::string& url, std::unique_ptr<FileReplacement> file, const std::string& path,
                       std::size_t max_bytes, Done done);
    void work();
    void run(Job& job);
    bool offline(const std::string& url) const;

    Context& context_;
    Files& files_;
    std::string content_dir_;
    HttpSettings settings_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

}  // namespace wrapline

// The module's maker (libwrapline_http.so), which platform/http_module loads
// with the game's first request.
extern "C" wrapline::HttpClient* wrapline_make_http_client(const wrapline::HttpClientContext& host);
