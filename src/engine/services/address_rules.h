#pragma once
// Which addresses the game may open: http://, https:// and market:// ones,
// with something after the scheme and no blank or control character, so an
// opener can take the address as one argument and never mistake it for an
// option or a local file.

#include <optional>
#include <string>
#include <string_view>

namespace wrapline {

// Why the address is refused, or no value when it may be opened.
std::optional<std::string> address_refusal(std::string_view address);

// The log line of a refused address.
std::string refused_address_line(std::string_view address, const std::string& why);

}  // namespace wrapline
