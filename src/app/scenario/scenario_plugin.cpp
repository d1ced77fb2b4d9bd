/*
 * Merges the script's config assignments into the slots read from one configuration file, saves
 * them as a JSON object in the data folder, and returns that path with how and when to answer.
 */
#include "app/scenario/scenario_plugin.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/scenario/remote_config_file.h"

namespace wrapline {

ScenarioPlugin prepare_scenario_plugin(const Stage& stage, const std::string& content_dir,
                                       const std::string& config_file, const std::string& data_dir) {
    namespace fs = std::filesystem;
    // A content without the file (a test's own) answers empty texts.
    const std::string in_use = config_file.empty() ? (fs::path(content_dir) / "remote-config.json").string() : config_file;
    // A given `config_file` replaces the content's file outright; the two are not merged.
    const RemoteConfigSlots slots = with_assignments(read_remote_config(in_use).slots, stage.config);
    nlohmann::json doc = nlohmann::json::object();
    for (int slot = 0; slot < config_slot_count; ++slot)
        doc[std::string(config_slot_name(slot))] = slots[size_t(slot)];

    ScenarioPlugin plugin;
    plugin.answers.config_file = (fs::path(data_dir) / "remote-config.json").string();
    plugin.answers.answer = stage.config_answer;
    plugin.answers.after = stage.config_after;
    plugin.answers.installed_packages = stage.installed;
    std::ofstream out(plugin.answers.config_file, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Writes are buffered, so a full disk may show only at the flush, which also fails if the open
    // did. The answers are filled in either way, so callers must check `error`.
    if (!out.flush()) plugin.error = "cannot write " + plugin.answers.config_file;
    return plugin;
}

}  // namespace wrapline
