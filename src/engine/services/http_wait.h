#pragma once
// Awaiting a request inside a routine: the routine resumes in the frame the
// completion runs in, and a request whose routine ends first (its component
// ended) is cancelled.
//
//   HttpResult r = co_await http_get(runtime().http(), url);
//   if (!r.ok()) debug_log(r.error);

#include <string>

#include "engine/core/result_wait.h"
#include "engine/services/http_client.h"

namespace wrapline {

inline ResultWait<HttpResult> http_get(HttpClient& client, std::string url) {
    return ResultWait<HttpResult>([&client, url = std::move(url)](ResultWait<HttpResult>::Deliver deliver) {
        HttpRequest request = client.get(url, std::move(deliver));
        return [request]() mutable { request.cancel(); };
    });
}

inline ResultWait<HttpResult> http_download(HttpClient& client, std::string url, std::string path,
                                            std::uint64_t max_bytes = 0) {
    return ResultWait<HttpResult>(
        [&client, url = std::move(url), path = std::move(path), max_bytes](ResultWait<HttpResult>::Deliver deliver) {
            HttpRequest request = client.download(url, path, max_bytes, std::move(deliver));
            return [request]() mutable { request.cancel(); };
        });
}

}  // namespace wrapline
