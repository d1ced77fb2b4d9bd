/*
 * Turns a JSON settings file into optional values and lays them over a runtime's options.
 * read_game_settings reads the file under a size cap and passes its text to parse_game_settings,
 * which checks key by key and stops at the first problem. apply_game_settings then writes only the
 * values that were given, so a key left out leaves its option as it was. The command line puts its
 * own server address through the same checked_promo_server as the file's.
 */
#include "app/game_settings.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"
#include "engine/core/json_text.h"

namespace wrapline {

namespace {

using nlohmann::json;

// A settings file is a few lines; anything bigger is not one.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;

// rfind from position 0 can match only at the very start, so the rest of the text is not searched.
bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A number of `key` in [low, high], or the reason it is not.
std::string read_number(const json& value, const std::string& key, double low, double high,
                        std::optional<double>& out) {
    if (!value.is_number()) return key + ": expected a number";
    const double n = value.get<double>();
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(n >= low && n <= high)) {
        char range[96];
        std::snprintf(range, sizeof range, ": expected a number from %g to %g", low, high);
        return key + range;
    }
    out = n;
    return {};
}

}  // namespace

std::string checked_promo_server(const std::string& address, std::string& why) {
    const char* scheme = starts_with(address, "https://") ? "https://" : starts_with(address, "http://") ? "http://" : "";
    if (!*scheme) {
        why = "expected an http:// or https:// address";
        return {};
    }
    const std::string rest = address.substr(std::string(scheme).size());
    if (rest.empty() || rest.front() == '/') {
        why = "the address has no host";
        return {};
    }
    // The bytes are taken as unsigned: where char is signed, a UTF-8 byte from 0x80 up would be
    // negative and pass for a control character.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) {
            why = "the address holds a blank or a control character";
            return {};
        }
    return address.back() == '/' ? address : address + "/";
}

GameSettingsFile parse_game_settings(const std::string& text, const std::string& file) {
    GameSettingsFile result;
    // Values read before the failing key stay in the result, so a caller has to look at ok()
    // before using the settings.
    auto fail = [&](const std::string& why) {
        result.error = file + ": " + why;
        return result;
    };
    JsonText read = parse_json(text, "not JSON");
    if (!read.ok()) return fail(read.error);
    if (!read.value.is_object()) return fail("expected an object of settings");
    GameSettings& s = result.settings;
    for (auto it = read.value.begin(); it != read.value.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        std::string why;
        if (key == "promoServer" || key == "caBundle") {
            if (!value.is_string()) return fail(key + ": expected a text");
            const std::string text_value = value.get<std::string>();
            if (key == "caBundle") {
                if (text_value.empty()) return fail(key + ": expected a file");
                s.ca_bundle = text_value;
            } else {
                const std::string address = checked_promo_server(text_value, why);
                if (address.empty()) return fail(key + ": " + why);
                s.promo_server = address;
            }
        } else if (key == "pluginJar") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                return fail(key + ": expected the path of a jar");
            // "my-plugin.jar" in /etc/wrapline/settings.json becomes /etc/wrapline/my-plugin.jar,
            // whatever the working folder is. Whether the jar exists is not looked at here;
            // choose_plugin_jar does that.
            const std::filesystem::path given = value.get<std::string>();
            s.plugin_jar = (given.is_absolute() ? given : std::filesystem::path(file).parent_path() / given).string();
        } else if (key == "requestTimeoutSeconds") {
            why = read_number(value, key, 1, 3600, s.request_timeout_seconds);
        } else if (key == "downloadTimeoutSeconds") {
            why = read_number(value, key, 1, 86400, s.download_timeout_seconds);
        } else if (key == "maxVideoMegabytes") {
            why = read_number(value, key, 1, 4096, s.max_video_megabytes);
        } else if (key == "maxCacheMegabytes") {
            why = read_number(value, key, 1, 65536, s.max_cache_megabytes);
        } else {
            // A misspelt key ends the read with an error instead of being passed over in silence.
            why = key + ": not a setting";
        }
        if (!why.empty()) return fail(why);
    }
    return result;
}

GameSettingsFile read_game_settings(const std::string& path) {
    // The bounded reader never blocks: a pipe named as the file must not hang the start.
    BoundedFile file = read_bounded_file(path, kLargestSettingsFile);
    if (file.ok()) return parse_game_settings(file.text, path);
    GameSettingsFile result;
    // The size case is told apart by the opening words of the reader's error text, so rewording
    // that message would turn "too big" into "not a file".
    if (file.cannot_open)
        result.error = path + ": cannot be read";
    else if (starts_with(file.error, "bigger than"))
        result.error = path + ": too big for a settings file";
    else
        result.error = path + ": not a file";
    return result;
}

// plugin_jar is not among the options set here; the command line takes it straight from the
// settings.
void apply_game_settings(const GameSettings& s, RuntimeOptions& options) {
    NetworkSettings& n = options.network;
    if (s.promo_server) options.promo_base_url = *s.promo_server;
    if (s.ca_bundle) n.ca_bundle = *s.ca_bundle;
    if (s.request_timeout_seconds) n.request_timeout_seconds = *s.request_timeout_seconds;
    if (s.download_timeout_seconds) n.download_timeout_seconds = *s.download_timeout_seconds;
    constexpr double kMegabyte = 1024 * 1024;
    // Fractions are allowed: 1.5 megabytes gives 1572864 bytes. The top of the range, 4096, gives
    // 4294967296, which no longer fits 32 bits.
    if (s.max_video_megabytes) n.max_video_bytes = std::uint64_t(std::llround(*s.max_video_megabytes * kMegabyte));
    if (s.max_cache_megabytes) n.max_cache_bytes = std::uint64_t(std::llround(*s.max_cache_megabytes * kMegabyte));
}

}  // namespace wrapline
