#include "platform/web/web_services.h"

#include <emscripten.h>

#include <memory>

#include "engine/core/bounded_file.h"
#include "platform/web/browser_video_decoder.h"
#include "platform/web/fetch_http.h"

namespace wrapline {

// clang-format off
EM_JS(int, wrapline_in_page, (), { return typeof window !== 'undefined' && typeof document !== 'undefined' ? 1 : 0; });
// clang-format on

bool in_browser_page() { return wrapline_in_page() != 0; }

void read_text_file(const std::string& source, std::function<void(std::string text, std::string error)> done) {
    BoundedFile file = read_bounded_file(source, 1 << 20);
    if (file.ok()) done(std::move(file.text), {});
    else done({}, "cannot read " + source + ": " + file.error);
}

decltype(ServiceMakers::http) web_http_maker() {
    if (!in_browser_page()) return {};
    return [](const HttpClientContext& host) { return make_fetch_http(host); };
}

decltype(ServiceMakers::videos) web_video_maker() {
    if (!in_browser_page()) return {};
    return [](Log&) -> std::unique_ptr<VideoDecoder> { return std::make_unique<BrowserVideoDecoder>(); };
}

namespace {

// clang-format off
// With noopener the browser answers null whether or not it opened a tab.
EM_JS(void, wrapline_window_open, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener');
});
// clang-format on

// The browser opens the address in a new tab (the runtime has checked it is
// one the game may open); the log says so, as on the desktop.
class WindowOpener : public AddressOpener {
public:
    explicit WindowOpener(Log& log) : log_(log) {}
    bool open(const std::string& address) override {
        wrapline_window_open(address.c_str());
        log_.debug("opened " + address);
        return true;
    }

private:
    Log& log_;
};

}  // namespace

decltype(ServiceMakers::opener) web_opener_maker() {
    if (!in_browser_page()) return {};
    return [](Log& log) -> std::unique_ptr<AddressOpener> { return std::make_unique<WindowOpener>(log); };
}

}  // namespace wrapline
