#pragma once
// HTTP GET through the browser's fetch (emscripten's fetch API), behind the
// game's client interface: the same time limits, size caps and error texts
// as the desktop's client ("no network (offline)", "HTTP 404", "timed out:
// ...", "body too large: over N bytes"), content://promo/ answered from the
// packed content. The browser calls back on the page's one thread; every
// completion still reaches the game at step 1 of a later frame.

#include <memory>

#include "engine/services/http_client.h"

namespace wrapline {

std::unique_ptr<HttpClient> make_fetch_http(const HttpClientContext& host);

}  // namespace wrapline
