#pragma once
// The player's or tester's settings file (JSON), changed without a rebuild:
// where the promotion server is, which certificate authorities its TLS peer is
// checked against, the time limits and size caps of requests, and a tester's
// plugin jar put before the shipped one. Every key is optional; what a key
// leaves out keeps the build's value.
//
//   {"promoServer": "https://promo.test:8443/", "caBundle": "/etc/wrapline/test-ca.pem",
//    "requestTimeoutSeconds": 30, "downloadTimeoutSeconds": 300,
//    "maxVideoMegabytes": 64, "maxCacheMegabytes": 256, "pluginJar": "my-plugin.jar"}

#include <optional>
#include <string>

#include "engine/runtime.h"

namespace wrapline {

struct GameSettings {
    std::optional<std::string> promo_server;  // ends in "/"
    std::optional<std::string> ca_bundle;
    std::optional<double> request_timeout_seconds;
    std::optional<double> download_timeout_seconds;
    std::optional<double> max_video_megabytes;
    std::optional<double> max_cache_megabytes;
    std::optional<std::string> plugin_jar;  // a relative path is taken from the file's folder
};

struct GameSettingsFile {
    GameSettings settings;
    std::string error;  // empty when read; "FILE: KEY: why" otherwise
    bool ok() const { return error.empty(); }
};

// The settings file in a data folder, read when it is there.
inline constexpr const char* kSettingsFileName = "settings.json";

GameSettingsFile parse_game_settings(const std::string& text, const std::string& file);
GameSettingsFile read_game_settings(const std::string& path);

// A promotion server address as the feed joins it: http:// or https://, with a
// host, ending in "/" (added when missing). Empty, with `why`, when refused.
std::string checked_promo_server(const std::string& address, std::string& why);

// Puts what the settings say into the options a runtime starts from.
void apply_game_settings(const GameSettings& settings, RuntimeOptions& options);

}  // namespace wrapline
