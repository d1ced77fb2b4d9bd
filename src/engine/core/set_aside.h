#pragma once
// Moves a file that cannot be used out of the way, keeping every byte: it is
// renamed to the first free `NAME.bad-N` beside it, never over anything.

#include <span>
#include <string>

namespace wrapline {

// Renames `path` to `path.bad-N`, and each side file `path + suffix` that is
// there to `path.bad-N + suffix`, so they stay a set (N is free for all of
// them). Side files may be there without the main file. Returns the new name
// of the first entry moved, or "" with `why` filled.
std::string set_aside(const std::string& path, std::span<const char* const> side_suffixes, std::string& why);

// Whether anything, a link to nothing included, is at `path`.
bool entry_exists(const std::string& path);

}  // namespace wrapline
