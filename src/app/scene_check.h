#pragma once
// `wrapline check`: validates scene files as the loader reads them, with a
// missing asset counted as an error.

#include <string>
#include <vector>

namespace wrapline {

// Checks `files`, or the whole build list when empty. Returns the exit status.
int check_scenes(const std::string& content_dir, const std::vector<std::string>& files);

}  // namespace wrapline
