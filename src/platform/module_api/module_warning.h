#pragma once
// How a back end in a module reports a problem it can live with (an atlas or
// a sound that cannot be read): one line the program writes to the game's
// log as a warning. Empty: the problem goes unsaid.

#include <functional>
#include <string>

namespace wrapline {

using ModuleWarning = std::function<void(const std::string& text)>;

}  // namespace wrapline
