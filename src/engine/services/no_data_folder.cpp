/*
 * Turns each file operation into one warning that names the path, plus that operation's own
 * failure value.
 */
#include "engine/services/no_data_folder.h"

namespace wrapline {

// Returns false so the yes-or-no operations can return this call directly.
bool NoDataFolder::refuse(std::string_view path) {
    log_.warning("no data folder in this run: " + quoted_for_log(path) + " is not there");
    return false;
}

std::optional<std::string> NoDataFolder::read(std::string_view path) {
    refuse(path);
    return std::nullopt;
}

std::unique_ptr<FileReplacement> NoDataFolder::begin_replace(std::string_view path) {
    refuse(path);
    return nullptr;
}

std::string NoDataFolder::full_path(std::string_view path) {
    refuse(path);
    return {};
}

}  // namespace wrapline
