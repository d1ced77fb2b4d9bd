/*
 * Runs one blocking libcurl transfer and turns its outcome into an HttpResult. While
 * curl_easy_perform runs, libcurl calls back into on_body, which feeds the sink, and on_progress,
 * which asks whether to stop; either can end the transfer. The sink, `stopped` and the error
 * buffer are passed as plain pointers, so they must live until the transfer is over.
 */
#include "platform/http/curl_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/http/curl_errors.h"

namespace wrapline {

namespace {

size_t on_body(char* data, size_t size, size_t count, void* user) {
    const size_t n = size * count;
    // Any other count than n stops the transfer with a write error.
    return static_cast<BodySink*>(user)->take({data, n}) ? n : 0;
}

// A non-zero return makes libcurl abort the transfer.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return (*static_cast<const std::function<bool()>*>(user))() ? 1 : 0;
}

long milliseconds(double seconds) { return std::max(1L, std::lround(seconds * 1000)); }

}  // namespace

HttpResult curl_get(const std::string& url, const HttpSettings& settings, double seconds_left, BodySink& sink,
                    const std::function<bool()>& stopped) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return HttpResult::failed("transfer failed: libcurl could not start one");
    CURL* c = curl.get();
    // Starts empty, so a failure for which libcurl writes no message passes on an empty detail.
    char detail[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this limit on redirects, a server's answer could choose the protocol of the next
    // request.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);  // an error page never becomes the body
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);     // worker threads: no SIGALRM for the resolver
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Wrapline");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(settings.connect_timeout_seconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, settings.low_speed_bytes);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, settings.low_speed_seconds);
    if (seconds_left > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, milliseconds(seconds_left));
    if (!settings.ca_bundle.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings.ca_bundle.c_str());
    // Lets libcurl give up early when the server announces too big a length; the sink still counts
    // the bytes that arrive, for bodies of unannounced length.
    if (sink.max_bytes() > 0) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.max_bytes()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // libcurl calls the progress function only with this switched off, and a stop would go
    // unnoticed without it.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stopped);

    const CURLcode code = curl_easy_perform(c);
    long status = 0, os_error = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &os_error);
    HttpResult result;
    result.status = int(status);
    // libcurl knows only that on_body refused the bytes; the sink holds the reason, such as the
    // limit or a failed file write.
    if (code == CURLE_WRITE_ERROR && !sink.error().empty())
        result.error = sink.error();
    else if (code == CURLE_FILESIZE_EXCEEDED)
        result.error = body_too_large_text(sink.max_bytes());
    else
        result.error = curl_error_text(code, os_error, detail, status);
    return result;
}

}  // namespace wrapline
