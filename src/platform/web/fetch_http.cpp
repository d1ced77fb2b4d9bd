/*
 * Runs HTTP GETs through Emscripten's fetch interface. get() keeps a body in memory and download()
 * writes it to a file; both go through start(), which answers packed content and the offline case
 * without a transfer. Otherwise a shared Transfer travels with the browser's request, progress()
 * watches its size, and finished() turns the outcome into a result. finish() posts that result
 * through the main-thread ticket opened at the start, at most once per transfer.
 */
#include "platform/web/fetch_http.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/http/body_sink.h"
#include "platform/http/content_address.h"

namespace wrapline {

namespace {

// One transfer: what the browser's callbacks need, freed when it ends.
struct Transfer {
    std::string url;
    std::string path;             // a download's target in the data folder; empty: kept in memory
    std::uint64_t max_bytes = 0;  // 0: none
    HandOver ticket;
    HttpClient::Done done;
    Files* files = nullptr;
    double started = 0;  // seconds, the page's clock
    double seconds = 0;  // the time limit
    bool cancelled = false;
};

class FetchHttp : public HttpClient {
public:
    // The context and files are held by reference and must outlive the client and its running
    // transfers; the folder name and settings are copies.
    explicit FetchHttp(const HttpClientContext& host)
        : context_(host.context), files_(host.files), content_dir_(host.content_dir), settings_(host.settings) {}

    HttpRequest get(const std::string& url, Done done) override {
        return start(url, {}, kMemoryCap, settings_.request_timeout_seconds, std::move(done));
    }

    HttpRequest download(const std::string& url, const std::string& path, std::uint64_t max_bytes,
                         Done done) override {
        std::uint64_t cap = settings_.max_video_bytes;
        // The smaller limit wins: with a setting of 100, a max_bytes of 40 gives 40, while 0 or
        // 200 gives 100.
        if (max_bytes && max_bytes < cap) cap = max_bytes;
        return start(url, path, cap, settings_.download_seconds(), std::move(done));
    }

private:
    // 16 << 20 is 16777216 bytes (16 MiB), the most that get() accepts.
    static constexpr std::uint64_t kMemoryCap = 16ull << 20;

    HttpRequest start(const std::string& url, const std::string& path, std::uint64_t cap, double seconds, Done done) {
        // Tested before the network, so packed content is answered offline too.
        if (is_content_address(url)) return answer_now(url, read_packed(url, path, cap), std::move(done));
        if (!context_.online()) return answer_now(url, HttpResult::failed("no network (offline)"), std::move(done));
        auto transfer = std::make_shared<Transfer>();
        transfer->url = url;
        transfer->path = path;
        transfer->max_bytes = cap;
        // Due as soon as it comes, as the desktop client's answers are.
        transfer->ticket = context_.main_thread().expect(0, "GET " + url);
        transfer->done = std::move(done);
        transfer->files = &files_;
        transfer->started = emscripten_get_now() / 1000;
        transfer->seconds = seconds;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000);
        // The browser carries only a raw pointer, so a shared_ptr on the heap keeps the transfer
        // alive even when the caller drops its request; finished() deletes it.
        attr.userData = new std::shared_ptr<Transfer>(transfer);
        attr.onsuccess = &FetchHttp::finished;
        attr.onerror = &FetchHttp::finished;
        attr.onprogress = &FetchHttp::progress;
        emscripten_fetch(&attr, url.c_str());
        return HttpRequest([transfer] {
            // Cancelling does not stop the browser's transfer: its callbacks still run, and this
            // flag makes finish() drop the result.
            transfer->cancelled = true;
            transfer->ticket.cancel();
        });
    }

    HttpRequest answer_now(const std::string& url, HttpResult result, Done done) {
        return hand_over_now(context_.main_thread(), url, std::move(result), std::move(done));
    }

    // content://promo/ from the content packed into the page.
    HttpResult read_packed(const std::string& url, const std::string& path, std::uint64_t cap) {
        BodySink sink(cap);
        HttpResult result = read_content(content_dir_, url, sink, [] { return false; });
        if (!result.ok()) return result;
        result.body = sink.take_body();
        if (!path.empty()) {
            if (!files_.write(path, result.body)) return HttpResult::failed(cannot_write_text(path), result.status);
            result.body.clear();
        }
        return result;
    }

    static Transfer& of(emscripten_fetch_t* fetch) {
        return **static_cast<std::shared_ptr<Transfer>*>(fetch->userData);
    }

    // A body past its cap fails as soon as it is known; the rest of the
    // transfer is dropped when it ends.
    static void progress(emscripten_fetch_t* fetch) {
        Transfer& t = of(fetch);
        // totalBytes catches an announced length over the cap; the sum catches a body that grows
        // past it, as 900 + 200 does with a cap of 1000.
        if (t.max_bytes && (fetch->totalBytes > t.max_bytes || fetch->dataOffset + fetch->numBytes > t.max_bytes))
            finish(t, HttpResult::failed(body_too_large_text(t.max_bytes)));
    }

    static void finished(emscripten_fetch_t* fetch) {
        auto* holder = static_cast<std::shared_ptr<Transfer>*>(fetch->userData);
        std::shared_ptr<Transfer> t = *holder;
        delete holder;
        HttpResult result;
        result.status = fetch->status;
        const double waited = emscripten_get_now() / 1000 - t->started;
        // Status 0 means no HTTP answer came, and only the time waited tells the causes apart:
        // with a limit of 10 s, a failure after 3 s counts as a failed connection.
        if (fetch->status == 0) {
            result.error = waited >= t->seconds ? "timed out: no answer within " + std::to_string(int(t->seconds)) + " s"
                                                : "connection failed: no answer from " + t->url;
        } else if (fetch->status >= 400) {
            result.error = "HTTP " + std::to_string(fetch->status);
        } else if (t->max_bytes && fetch->numBytes > t->max_bytes) {
            result.error = body_too_large_text(t->max_bytes);
        } else {
            result.body.assign(fetch->data, size_t(fetch->numBytes));
            if (!t->path.empty()) {
                if (!t->files->write(t->path, result.body))
                    result = HttpResult::failed(cannot_write_text(t->path), fetch->status);
                result.body.clear();
            }
        }
        // The body was copied above, so closing may free the browser's buffer.
        emscripten_fetch_close(fetch);
        finish(*t, std::move(result));
    }

    static void finish(Transfer& t, HttpResult result) {
        // A transfer failed at its cap in progress() comes here again when it ends; done has been
        // taken by then, so the second result is dropped.
        if (t.cancelled || !t.done) return;
        HttpClient::Done done = std::move(t.done);
        t.ticket.post([done = std::move(done), result = std::move(result)] { done(result); });
    }

    Context& context_;
    Files& files_;
    std::string content_dir_;
    NetworkSettings settings_;
};

}  // namespace

std::unique_ptr<HttpClient> make_fetch_http(const HttpClientContext& host) { return std::make_unique<FetchHttp>(host); }

}  // namespace wrapline
