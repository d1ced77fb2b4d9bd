#pragma once
// `wrapline check`: the whole build (or the named scene files) as the loader
// reads it, with a missing asset counted as an error, and what each level
// needs of its scene. One line per problem on stderr.

#include <string>
#include <vector>

namespace wrapline {

// Checks `files`, or the whole build when empty. Returns the exit status:
// 0 when there is no problem, 2 otherwise.
int check_scenes(const std::string& content_dir, const std::vector<std::string>& files);

}  // namespace wrapline
