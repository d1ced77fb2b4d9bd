/*
 * Reads the optional settings file of a data folder. A missing file gives the defaults with no
 * error; one that cannot be read, is not a JSON object or names a bad jar returns early with error
 * set.
 */
#include "app/player_settings.h"

#include <filesystem>

#include "engine/core/bounded_file.h"
#include "engine/core/json_text.h"

namespace wrapline {

namespace fs = std::filesystem;

PlayerSettings read_player_settings(const std::string& data_dir) {
    PlayerSettings settings;
    const fs::path path = fs::path(data_dir) / kPlayerSettingsFile;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and goes on to
    // the reader instead of passing for a missing file.
    if (!fs::exists(fs::symlink_status(path, ec))) return settings;
    BoundedFile file = read_bounded_file(path.string(), kSettingsFileBytes);
    if (!file.ok()) {
        settings.error = path.string() + ": " + file.error;
        return settings;
    }
    JsonText read = parse_json(file.text, "not JSON");
    if (!read.ok()) {
        settings.error = path.string() + ": " + read.error;
        return settings;
    }
    if (!read.value.is_object()) {
        settings.error = path.string() + ": expected an object of settings";
        return settings;
    }
    // Only this key is looked up; others are ignored.
    if (auto jar = read.value.find("plugin_jar"); jar != read.value.end()) {
        if (!jar->is_string() || jar->get_ref<const std::string&>().empty()) {
            settings.error = path.string() + ": plugin_jar: expected the path of a jar";
            return settings;
        }
        // A relative path is taken from the data folder, not the working folder.
        const fs::path given = jar->get<std::string>();
        settings.plugin_jar = (given.is_absolute() ? given : fs::path(data_dir) / given).string();
    }
    return settings;
}

}  // namespace wrapline
