#include "platform/web/web_services.h"

#include <emscripten.h>

#include <memory>

#include "engine/core/bounded_file.h"
#include "platform/web/fetch_http.h"

namespace wrapline {

// clang-format off
EM_JS(int, wrapline_in_page, (), { return typeof window !== 'undefined' && typeof document !== 'undefined' ? 1 : 0; });
// clang-format on

bool in_browser_page() { return wrapline_in_page() != 0; }

namespace {

using TextDone = std::function<void(std::string, std::string)>;

void fetched(void* arg, void* data, int size) {
    std::unique_ptr<TextDone> done(static_cast<TextDone*>(arg));
    (*done)(std::string(static_cast<const char*>(data), size_t(size)), {});
}

void not_fetched(void* arg) {
    std::unique_ptr<TextDone> done(static_cast<TextDone*>(arg));
    (*done)({}, "the request failed");
}

}  // namespace

void fetch_text(const std::string& source, std::function<void(std::string text, std::string error)> done) {
    if (in_browser_page()) {
        emscripten_async_wget_data(source.c_str(), new TextDone(std::move(done)), &fetched, &not_fetched);
        return;
    }
    // The headless runner's frames run inside main: the file is read now.
    BoundedFile file = read_bounded_file(source, 1 << 20);
    if (file.ok()) done(std::move(file.text), {});
    else done({}, "cannot read " + source + ": " + file.error);
}

decltype(ServiceMakers::http) web_http_maker() {
    if (!in_browser_page()) return {};
    return [](const HttpClientContext& host) { return make_fetch_http(host); };
}

decltype(ServiceMakers::opener) web_opener_maker() { return {}; }

}  // namespace wrapline
