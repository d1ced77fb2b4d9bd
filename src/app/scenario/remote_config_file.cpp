/*
 * Turns a JSON object of slot names and texts into an array indexed by slot, with the first
 * problem found put as text in the result. read_remote_config loads the file and hands its text to
 * parse_remote_config. The result can then go to plugin_config_problem, which is stricter than the
 * parser, and its slots to with_assignments, which lays a scenario's texts over them.
 */
#include "app/scenario/remote_config_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"
#include "engine/core/json_text.h"

namespace wrapline {

RemoteConfigFile parse_remote_config(const std::string& text, const std::string& file) {
    using json = nlohmann::json;
    RemoteConfigFile result;
    // Filled apart from the result and moved in only at the end, so an error halfway leaves
    // result.slots empty, though given may already have some slots marked.
    RemoteConfigSlots slots;
    result.starts_with_bom = text.starts_with("\xEF\xBB\xBF");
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
            result.given[size_t(*slot)] = true;
        }
    } catch (const json::exception& e) {
        result.error = file + ": not JSON: " + e.what();
        return result;
    }
    result.slots = std::move(slots);
    return result;
}

RemoteConfigFile read_remote_config(const std::string& path) {
    BoundedFile file = read_bounded_file(path, kSettingsFileBytes);
    if (!file.ok()) {
        RemoteConfigFile result;
        result.error = path + (file.cannot_open ? ": cannot be read" : ": " + file.error);
        result.missing = file.cannot_open;
        return result;
    }
    return parse_remote_config(file.text, path);
}

std::string plugin_config_problem(const RemoteConfigFile& config, const std::string& path) {
    if (!config.ok()) return config.error;
    if (config.starts_with_bom)
        return path + ": starts with a byte-order mark; the plugin reads plain UTF-8 JSON that opens with {";
    std::string missing;
    int given = 0;
    for (int slot = 0; slot < config_slot_count; ++slot) {
        // Tests whether the slot was named, not whether its text is empty. A file holding just {}
        // parses well but is refused here with 0 of 26 texts.
        if (config.given[size_t(slot)]) {
            ++given;
            continue;
        }
        if (!missing.empty()) missing += ", ";
        missing += config_slot_name(slot);
    }
    if (given < config_slot_count)
        return path + ": has " + std::to_string(given) + " of 26 texts; the plugin needs every slot, missing " + missing;
    return {};
}

RemoteConfigSlots with_assignments(RemoteConfigSlots slots, const std::vector<ConfigAssignment>& assignments) {
    // Assignments apply in order, so the last one to a slot wins, and a slot number out of range
    // is skipped.
    for (const ConfigAssignment& a : assignments)
        if (a.slot >= 0 && a.slot < config_slot_count) slots[size_t(a.slot)] = a.text;
    return slots;
}

}  // namespace wrapline
