#pragma once
// The 26 slot names of the remote configuration, in slot order: the keys of
// content/remote-config.json, and the order the plugin answers in.

#include <string>
#include <vector>

#include "game/startup/remote_ad_config.h"

namespace wrapline::testing {

inline const std::vector<std::string>& remote_config_slots() {
    static const std::vector<std::string> slots(kRemoteConfigSlotNames.begin(), kRemoteConfigSlotNames.end());
    return slots;
}

}  // namespace wrapline::testing
