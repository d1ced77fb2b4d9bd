#pragma once
// The error text of a failed libcurl transfer, led by what kind of failure it
// was ("DNS", "TLS", "connection refused", "timed out", "HTTP 404"), so game
// code and its log lines say what happened without knowing libcurl.

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace wrapline {

// `os_error` is the system's error number of the connection (0 when none),
// `detail` libcurl's own message (may be empty), `status` the HTTP status.
std::string curl_error_text(CURLcode code, long os_error, std::string_view detail, long status);

}  // namespace wrapline
