#pragma once
// The machine's services in a browser (or headless under Node, where there
// is neither a page to fetch from nor a window to open): empty makers give
// the engine's stand-ins.

#include <functional>
#include <string>

#include "engine/service_makers.h"

namespace wrapline {

// HTTP GET through the page's fetch; empty under Node (no network).
decltype(ServiceMakers::http) web_http_maker();
// window.open in a page; empty under Node (addresses only logged).
decltype(ServiceMakers::opener) web_opener_maker();

// The browser's video element in a page; empty under Node (players show
// their placeholder).
decltype(ServiceMakers::videos) web_video_maker();

// The text of the file at `source` under Node (at most 1 MB, as the plugin
// reads), at once: `done(text, error)` with an empty error when read.
void read_text_file(const std::string& source, std::function<void(std::string text, std::string error)> done);

// True when the program runs in a page rather than under Node.
bool in_browser_page();

}  // namespace wrapline
