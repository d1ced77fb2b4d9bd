#include "platform/http/curl_http.h"

#include <curl/curl.h>

#include <chrono>
#include <optional>

#include "platform/http/body_sink.h"
#include "platform/http/content_address.h"
#include "platform/http/curl_transfer.h"

namespace wrapline {

using SteadyClock = std::chrono::steady_clock;

struct CurlHttp::Job {
    std::string url;
    std::string path;                       // a download's target, as asked
    std::unique_ptr<FileReplacement> file;  // null: the body stays in memory
    std::size_t max_bytes = 0;              // the body's limit
    std::shared_ptr<HttpAnswer> ticket;
    std::shared_ptr<std::atomic<bool>> cancelled;
    // Set when the job is submitted, so time spent waiting for a free worker counts against it.
    std::optional<SteadyClock::time_point> deadline;
    Done done;
};

namespace {

// A result known at once still comes through the main-thread hand-over, in
// the next frame.
HttpRequest answer_now(HttpHost& host, const std::string& url, HttpResult result, HttpClient::Done done) {
    std::shared_ptr<HttpAnswer> ticket = host.expect("GET " + url);
    ticket->post([result = std::move(result), done = std::move(done)] { done(result); });
    return HttpRequest([ticket] { ticket->cancel(); });
}

}  // namespace

CurlHttp::CurlHttp(HttpHost& host) : CurlHttp(host, HttpSettings::from(host.network_settings())) {}

CurlHttp::CurlHttp(HttpHost& host, HttpSettings settings) : host_(host), settings_(settings) {
    // Once per process, before any transfer starts.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
    if (settings_.workers < 1) settings_.workers = 1;
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or a worker that had just tested the condition could miss the
        // wake-up and sleep on, and join() would not return.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

bool CurlHttp::offline(const std::string& url) const { return !host_.online() && !is_content_address(url); }

HttpRequest CurlHttp::get(const std::string& url, Done done) {
    if (offline(url)) return answer_now(host_, url, HttpResult::failed("no network (offline)"), std::move(done));
    return submit(url, nullptr, {}, settings_.max_body_bytes, std::move(done));
}

HttpRequest CurlHttp::download(const std::string& url, const std::string& path, std::uint64_t max_bytes, Done done) {
    if (offline(url)) return answer_now(host_, url, HttpResult::failed("no network (offline)"), std::move(done));
    const size_t slash = path.rfind('/');
    std::unique_ptr<FileReplacement> file;
    if (slash == std::string::npos || host_.files().make_folders(path.substr(0, slash)))
        file = host_.files().begin_replace(path);
    if (!file) return answer_now(host_, url, HttpResult::failed(cannot_write_text(path)), std::move(done));
    // The smaller of the asker's limit and the client's own.
    std::size_t limit = settings_.max_download_bytes;
    if (max_bytes > 0 && (limit == 0 || max_bytes < limit)) limit = std::size_t(max_bytes);
    return submit(url, std::move(file), path, limit, std::move(done));
}

HttpRequest CurlHttp::submit(const std::string& url, std::unique_ptr<FileReplacement> file, const std::string& path,
                             std::size_t max_bytes, Done done) {
    const bool to_file = file != nullptr;
    Job job{url,          path, std::move(file), max_bytes, host_.expect("GET " + url),
            std::make_shared<std::atomic<bool>>(false), std::nullopt, std::move(done)};
    double budget = to_file ? settings_.download_timeout_seconds : settings_.total_timeout_seconds;
    // A virtual frame waits for its answer only so long: the transfer gives
    // up a little earlier, so the asker gets a time-out instead of nothing.
    if (host_.virtual_clock()) {
        const double cap = 0.9 * host_.answer_wait_limit();
        budget = budget > 0 ? std::min(budget, cap) : cap;
    }
    if (budget > 0)
        job.deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                std::chrono::duration<double>(budget));
    HttpRequest request([cancelled = job.cancelled, ticket = job.ticket] {
        cancelled->store(true);
        ticket->cancel();
    });
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (workers_.size() < size_t(settings_.workers))
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return request;
}

void CurlHttp::work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Shutdown comes before waiting jobs: those still in the queue are not run.
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released before the transfer, which may take long; otherwise submit() and the other
        // workers would wait for it.
        lock.unlock();
        run(job);
    }
}

void CurlHttp::run(Job& job) {
    const std::function<bool()> stopped = [&] { return job.cancelled->load() || stopping_.load(); };
    if (stopped()) return;
    std::optional<BodySink> sink;
    if (job.file) sink.emplace(*job.file, job.path, job.max_bytes);
    else sink.emplace(job.max_bytes);

    HttpResult result;
    if (is_content_address(job.url)) {
        result = read_content(host_.content_dir(), job.url, *sink, stopped);
    } else {
        double left = 0;
        if (job.deadline) left = std::chrono::duration<double>(*job.deadline - SteadyClock::now()).count();
        if (job.deadline && left <= 0)
            result.error = "timed out: no time was left for the transfer";
        else
            result = curl_get(job.url, settings_, left, *sink, stopped);
    }
    if (stopped()) return;
    if (result.ok() && !job.file) result.body = sink->take_body();
    sink.reset();  // it writes into the file

    // The slow file work (flush, rename, the folder's sync) stays on this
    // thread: a frame never waits on the disk. A failed download's part file
    // is gone before the asker hears of the failure.
    if (job.file) {
        if (result.ok() && !job.file->put_in_place()) result.error = cannot_write_text(job.path);
        job.file.reset();
    }
    job.ticket->post([result = std::move(result), done = std::move(job.done)]() mutable { done(std::move(result)); });
}

}  // namespace wrapline
