#pragma once
// Whether a window could open at all, asked before the window module is
// loaded: with no display named, a headless start loads no window library.

#include <string>

namespace wrapline {

// `why_not` says why not.
bool display_available(std::string& why_not);

}  // namespace wrapline
