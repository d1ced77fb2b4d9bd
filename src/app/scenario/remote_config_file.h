#pragma once
// The remote configuration in use: content/remote-config.json (or the file
// of --config), a JSON object of the 26 slot names of the loading screen
// (`IronAds` ... `UltimateOffer`) with their texts, with a scenario's
// `config SLOT=TEXT` lines over it. A slot the file leaves out is empty.

#include <array>
#include <string>
#include <vector>

#include "app/scenario/scenario_script.h"

namespace wrapline {

using RemoteConfigSlots = std::array<std::string, config_slot_count>;

struct RemoteConfigFile {
    RemoteConfigSlots slots;
    std::string error;  // "FILE: what is wrong"; the slots are then all empty
    bool missing = false;  // no such file (also an error)
    std::array<bool, config_slot_count> given{};  // the slots the file names
    bool starts_with_bom = false;  // a UTF-8 byte-order mark before the object
    bool ok() const { return error.empty(); }
};

RemoteConfigFile parse_remote_config(const std::string& text, const std::string& file);
RemoteConfigFile read_remote_config(const std::string& path);

// Why the stand-in plugin, which reads the file itself in play, would refuse
// a file that read well here: it needs all 26 texts and plain JSON with no
// byte-order mark. Empty when it will take it.
std::string plugin_config_problem(const RemoteConfigFile& config, const std::string& path);

// The slots with a scenario's assignments written over them.
RemoteConfigSlots with_assignments(RemoteConfigSlots slots, const std::vector<ConfigAssignment>& assignments);

// The remote-configuration slots that name the second set of Google units
// (`GoogleBanner2` ... `GoogleRecatengle2`).
inline constexpr int first_second_set_slot = 10;
inline constexpr int last_second_set_slot = 14;

}  // namespace wrapline
