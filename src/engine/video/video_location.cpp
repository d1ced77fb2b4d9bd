/*
 * Sorts a url into content, absolute or data path, testing the content scheme first, and returns a
 * full path or an empty string with a reason. The content and absolute branches do not check that
 * the file exists.
 */
#include "engine/video/video_location.h"

#include <filesystem>

namespace wrapline {

namespace {

// A path that stays below the folder it is read in: relative, no "..".
bool stays_inside(const std::filesystem::path& path) {
    // A rooted remainder such as "/a" would replace content_dir when joined, so it is refused.
    if (path.empty() || path.has_root_path()) return false;
    // Whole parts are compared: "a..b" passes, "a/../b" does not.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::string video_file_path(const std::string& url, const std::string& content_dir,
                            const std::function<std::string(std::string_view)>& data_path, std::string& why) {
    if (url.empty()) {
        why = "no url";
        return {};
    }
    if (url.starts_with(kContentScheme)) {
        const std::filesystem::path inside(url.substr(kContentScheme.size()));
        if (!stays_inside(inside)) {
            why = "the path leaves the content folder";
            return {};
        }
        return (std::filesystem::path(content_dir) / inside).string();
    }
    if (std::filesystem::path(url).is_absolute()) return url;
    std::string full = data_path ? data_path(url) : std::string();
    if (full.empty()) why = "not a readable place in the data folder";
    return full;
}

}  // namespace wrapline
