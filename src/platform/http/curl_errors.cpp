/*
 * Maps a libcurl result code to a short lead such as "DNS" or "TLS", followed by the detail of the
 * failure. curl_error_text() picks the lead, and with_detail() adds libcurl's message with its
 * durations taken out. Success gives an empty text.
 */
#include "platform/http/curl_errors.h"

#include <cerrno>
#include <regex>

namespace wrapline {

namespace {

// libcurl says how long a failed step took ("... port 80 after 3 ms: ...",
// "timed out after 10001 milliseconds"); the text goes to the log, which a
// replay must repeat line for line, so the clock's part is left out.
std::string without_durations(std::string_view detail) {
    // Turns "port 80 after 3 ms: refused" into "port 80: refused". Being static, the pattern is
    // compiled once, on first use.
    static const std::regex duration(" after [0-9]+ (ms|milliseconds)");
    return std::regex_replace(std::string(detail), duration, "");
}

std::string with_detail(std::string what, CURLcode code, std::string_view detail) {
    // Without a message for this transfer, libcurl's fixed text for the code stands in, so the
    // lead is still followed by a cause.
    return what + ": " + (detail.empty() ? std::string(curl_easy_strerror(code)) : without_durations(detail));
}

}  // namespace

std::string curl_error_text(CURLcode code, long os_error, std::string_view detail, long status) {
    switch (code) {
        case CURLE_OK: return {};
        // The server did answer here, so its status is the whole text and `detail` is not used.
        case CURLE_HTTP_RETURNED_ERROR: return "HTTP " + std::to_string(status);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return with_detail("DNS", code, detail);
        case CURLE_COULDNT_CONNECT:
            // libcurl has one code for both cases; only the system's error number tells a refused
            // connection from other failures to connect.
            return with_detail(os_error == ECONNREFUSED ? "connection refused" : "cannot connect", code, detail);
        case CURLE_OPERATION_TIMEDOUT: return with_detail("timed out", code, detail);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED: return with_detail("TLS", code, detail);
        // These codes share one lead because the exchange broke off while data was being sent or
        // received.
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return with_detail("connection cut", code, detail);
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return with_detail("bad address", code, detail);
        case CURLE_TOO_MANY_REDIRECTS: return with_detail("too many redirects", code, detail);
        // A callback of the program ended the transfer, so the text is fixed and carries no
        // detail.
        case CURLE_ABORTED_BY_CALLBACK: return "cancelled";
        // A code not listed above still gets a lead and libcurl's own words.
        default: return with_detail("transfer failed", code, detail);
    }
}

}  // namespace wrapline
