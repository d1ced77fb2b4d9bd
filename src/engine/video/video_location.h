#pragma once
// Where a player's url is on the machine. An absolute path is taken as it
// is; "content://PATH" is PATH in the content folder; anything else is a
// path in the data folder (the promotion cache lives there), which the data
// folder's own rules check. A content path that would leave the folder is
// refused.

#include <functional>
#include <string>
#include <string_view>

namespace wrapline {

inline constexpr std::string_view kContentScheme = "content://";

// `data_path` gives a data folder path's full path ("" when refused). The
// result is "" with `why` set when the url names no place to read.
std::string video_file_path(const std::string& url, const std::string& content_dir,
                            const std::function<std::string(std::string_view)>& data_path, std::string& why);

}  // namespace wrapline
