/*
 * Reads slot texts from a JSON object and lays a scenario's assignments over them.
 * read_remote_config loads the bytes and passes them to parse_remote_config, which stops at the
 * first problem and reports it in the result's error, prefixed with the file name.
 */
#include "app/remote_config_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/json_text.h"

namespace wrapline {

RemoteConfigFile parse_remote_config(const std::string& text, const std::string& file) {
    using json = nlohmann::json;
    RemoteConfigFile result;
    // Slots are gathered here and moved into the result at the end, so an error at the third key
    // does not hand back the first two.
    RemoteConfigSlots slots;
    try {
        JsonText read = parse_json(text, "not JSON");
        if (!read.ok()) {
            result.error = file + ": " + read.error;
            return result;
        }
        const json& root = read.value;
        if (!root.is_object()) {
            result.error = file + ": expected an object of slot names and texts";
            return result;
        }
        for (auto it = root.begin(); it != root.end(); ++it) {
            std::optional<int> slot = config_slot_index(it.key());
            if (!slot) {
                result.error = file + ": " + it.key() + ": not a slot of the remote configuration";
                return result;
            }
            if (!it.value().is_string()) {
                result.error = file + ": " + it.key() + ": expected a text";
                return result;
            }
            slots[size_t(*slot)] = it.value().get<std::string>();
        }
    } catch (const json::exception& e) {
        result.error = file + ": not JSON: " + e.what();
        return result;
    }
    result.slots = std::move(slots);
    return result;
}

RemoteConfigFile read_remote_config(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RemoteConfigFile result;
        result.error = path + ": cannot be read";
        result.missing = true;
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_remote_config(text.str(), path);
}

// Works on its own copy of the slots. Assignments apply in order, so of two for slot 3 the later
// text stays; an index outside 0 to config_slot_count - 1 is skipped.
RemoteConfigSlots with_assignments(RemoteConfigSlots slots, const std::vector<ConfigAssignment>& assignments) {
    for (const ConfigAssignment& a : assignments)
        if (a.slot >= 0 && a.slot < config_slot_count) slots[size_t(a.slot)] = a.text;
    return slots;
}

}  // namespace wrapline
