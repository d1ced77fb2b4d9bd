#pragma once
// One GET through libcurl, on the calling (worker) thread: certificate checks
// on, http and https only (redirects too), the settings' time-outs.

#include <functional>
#include <string>

#include "engine/services/http_client.h"
#include "platform/http/body_sink.h"
#include "platform/http/http_settings.h"

namespace wrapline {

// `seconds_left` > 0 limits the whole transfer (0: no limit); `stopped` is
// asked as the transfer goes, and ends it when true.
HttpResult curl_get(const std::string& url, const HttpSettings& settings, double seconds_left, BodySink& sink,
                    const std::function<bool()>& stopped);

}  // namespace wrapline
