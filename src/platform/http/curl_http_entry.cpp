/*
 * Exports the unmangled factory function that returns a heap-allocated CurlHttp.
 */
#include "platform/http/curl_http.h"

extern "C" wrapline::HttpClient* wrapline_make_http_client(const wrapline::HttpClientContext& host) {
    return new wrapline::CurlHttp(host);
}
