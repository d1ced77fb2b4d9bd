#include "platform/web/web_services.h"

#include <emscripten.h>

namespace wrapline {

// clang-format off
EM_JS(int, wrapline_in_page, (), { return typeof window !== 'undefined' && typeof document !== 'undefined' ? 1 : 0; });
// clang-format on

bool in_browser_page() { return wrapline_in_page() != 0; }

decltype(ServiceMakers::http) web_http_maker() { return {}; }

decltype(ServiceMakers::opener) web_opener_maker() { return {}; }

}  // namespace wrapline
