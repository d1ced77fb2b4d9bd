// The entry of the HTTP module (libwrapline_http.so), which the game loads
// with its first request (platform/modules/http_module.h).
#include "platform/http/curl_http.h"

extern "C" wrapline::HttpClient* wrapline_make_http_client(wrapline::HttpHost& host) {
    return new wrapline::CurlHttp(host);
}
