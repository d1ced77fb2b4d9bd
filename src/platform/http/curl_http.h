#pragma once
// The HTTP client on libcurl. Transfers run on a few worker threads, started
// with the first request; each completion is handed to the main thread
// through a ticket of the main-thread queue, so under the virtual clock it
// lands in the frame after the request whatever the network's speed. A
// download's file is written, flushed and renamed on the worker: the main
// thread only learns the result. Every request has a total deadline. Offline
// (HttpHost::online() false) a request fails at once without touching the
// network; content:// addresses are read from the content folder instead.
// Everything of the game's comes through the host, so the client builds into
// the HTTP module, which calls nothing of the program's.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/http_client.h"
#include "platform/http/http_settings.h"
#include "platform/module_api/http_host.h"

namespace wrapline {

class CurlHttp : public HttpClient {
public:
    // With the settings of the host's NetworkSettings; `host` outlives the client.
    explicit CurlHttp(HttpHost& host);
    CurlHttp(HttpHost& host, HttpSettings settings);
    // Stops the transfers in flight; their completions never run.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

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

    HttpHost& host_;
    HttpSettings settings_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

}  // namespace wrapline
