#pragma once
// A player's or tester's settings: `settings.json` in the data folder, one
// JSON object. Every key is optional and a file that is not there holds the
// defaults; keys it does not know are left for other readers.
//
//   "plugin_jar": "my-plugin.jar"   a jar put before the shipped one on the
//                                   plugin's class path (a relative path is
//                                   taken from the data folder)

#include <string>

namespace wrapline {

struct PlayerSettings {
    std::string plugin_jar;  // empty: the shipped plugin alone
    std::string error;       // "FILE: what is wrong"
    bool ok() const { return error.empty(); }
};

inline constexpr const char* kPlayerSettingsFile = "settings.json";

PlayerSettings read_player_settings(const std::string& data_dir);

}  // namespace wrapline
