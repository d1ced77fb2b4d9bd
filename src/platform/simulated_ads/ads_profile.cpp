/*
 * Reads the settings of the simulated ads from JSON: load odds, full-screen times and card looks.
 * read_ads_profile fetches the text and parse_ads_profile checks it, laying each given field over
 * a profile that starts from the defaults. The helpers throw ProfileError at the first bad or
 * unknown field, and parse_ads_profile turns that into an error text, so a half-read profile is
 * not handed out.
 */
#include "platform/simulated_ads/ads_profile.h"

#include <initializer_list>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/bounded_file.h"
#include "engine/core/json_text.h"

namespace wrapline {

namespace {

using json = nlohmann::json;

// Thrown with the dotted path of the bad field, such as load.keys.google1.banner, for
// parse_ads_profile to catch.
struct ProfileError {
    std::string field;
    std::string message;
};

// Every member of `object` must be one of `known`.
void only(const json& object, const std::string& at, std::initializer_list<const char*> known) {
    // The top level has an empty path, so messages call it (top).
    if (!object.is_object()) throw ProfileError{at.empty() ? "(top)" : at, "expected an object"};
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        // A misspelt name is an error here; ignored, it would quietly leave the default in force.
        if (!found) throw ProfileError{at.empty() ? it.key() : at + "." + it.key(), "unknown field"};
    }
}

std::string join(const std::string& at, const std::string& name) { return at.empty() ? name : at + "." + name; }

// An absent field leaves out as it was, which is how defaults and inherited odds survive. Both
// limits are allowed values. The contains check must come first, since indexing a const json
// object by a missing name is undefined.
void read_number(const json& object, const std::string& at, const char* name, double low, double high, double& out) {
    if (!object.contains(name)) return;
    const json& v = object[name];
    if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) {
        std::ostringstream what;
        what << "expected a number from " << low << " to " << high;
        throw ProfileError{join(at, name), what.str()};
    }
    out = v.get<double>();
}

void read_text(const json& object, const std::string& at, const char* name, std::string& out) {
    if (!object.contains(name)) return;
    if (!object[name].is_string()) throw ProfileError{join(at, name), "expected a text"};
    out = object[name].get<std::string>();
}

void read_color(const json& object, const std::string& at, const char* name, Color& out) {
    if (!object.contains(name)) return;
    if (!object[name].is_string() || !parse_color(object[name].get<std::string>(), out))
        throw ProfileError{join(at, name), "expected a colour \"#rrggbb\""};
}

constexpr double kLongest = 3600;  // a load or an ending that long is a typing slip

// odds brings the starting values and is a copy, so the caller's own stay as they are. Only the
// call for the whole load section allows keys; inside one key's entry that name is an unknown
// field.
AdOdds read_odds(const json& object, const std::string& at, AdOdds odds, bool keys_allowed) {
    if (keys_allowed)
        only(object, at, {"fill_seconds", "no_fill_chance", "keys"});
    else
        only(object, at, {"fill_seconds", "no_fill_chance"});
    read_number(object, at, "fill_seconds", 0, kLongest, odds.fill_seconds);
    read_number(object, at, "no_fill_chance", 0, 1, odds.no_fill_chance);
    return odds;
}

void read_load(const json& load, AdsProfile& p) {
    // The general odds must be read before the keys, which start from them: with fill_seconds 2
    // here and only no_fill_chance 0.5 under google1.banner, that key gets 2 and 0.5.
    p.odds = read_odds(load, "load", p.odds, true);
    if (!load.contains("keys")) return;
    const json& keys = load["keys"];
    if (!keys.is_object()) throw ProfileError{"load.keys", "expected an object"};
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const std::string at = "load.keys." + it.key();
        std::optional<AdKey> key = ad_key_from_name(it.key());
        if (!key) throw ProfileError{at, "expected NETWORK.FORMAT, such as google1.interstitial"};
        p.per_key[*key] = read_odds(it.value(), at, p.odds, false);
    }
}

void read_cards(const json& cards, AdsProfile& p) {
    only(cards, "cards", {"banner", "rectangle", "interstitial", "rewarded", "appopen"});
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        const std::string at = "cards." + it.key();
        // A reference into the profile, so fields the card leaves out keep their default.
        AdCard& card = p.cards.of(*ad_format_from_name(it.key()));  // the names were checked above
        only(it.value(), at, {"title", "text", "background", "foreground", "accent"});
        read_text(it.value(), at, "title", card.title);
        read_text(it.value(), at, "text", card.text);
        read_color(it.value(), at, "background", card.background);
        read_color(it.value(), at, "foreground", card.foreground);
        read_color(it.value(), at, "accent", card.accent);
    }
}

}  // namespace

AdCards AdsProfile::default_ad_cards() {
    AdCards cards;
    cards.banner.text = "Simulated banner";
    cards.rectangle.text = "Simulated rectangle";
    cards.interstitial.text = "Simulated interstitial";
    cards.rewarded.text = "Simulated rewarded video";
    cards.appopen.text = "Welcome back: simulated app-open ad";
    return cards;
}

AdsProfileResult parse_ads_profile(const std::string& text, const std::string& file) {
    AdsProfileResult result;
    AdsProfile p;
    try {
        JsonText read = parse_json(text, "not JSON");
        if (!read.ok()) {
            result.error = file + ": " + read.error;
            return result;
        }
        const json& root = read.value;
        only(root, "", {"load", "full_screen", "cards"});
        if (root.contains("load")) read_load(root["load"], p);
        if (root.contains("full_screen")) {
            const json& fs = root["full_screen"];
            only(fs, "full_screen", {"reward_countdown_seconds", "headless_close_seconds"});
            read_number(fs, "full_screen", "reward_countdown_seconds", 0, kLongest, p.reward_countdown);
            read_number(fs, "full_screen", "headless_close_seconds", 0, kLongest, p.headless_close);
        }
        if (root.contains("cards")) read_cards(root["cards"], p);
    } catch (const json::exception& e) {
        result.error = file + ": not JSON: " + e.what();
        return result;
    } catch (const ProfileError& e) {
        // Comes out as, for example, ads.json: load.fill_seconds: expected a number from 0 to
        // 3600.
        result.error = file + ": " + e.field + ": " + e.message;
        return result;
    }
    // Reached only when every section given has passed; on an error, result carries none of the
    // values read so far.
    result.profile = std::move(p);
    return result;
}

AdsProfileResult read_ads_profile(const std::string& path) {
    BoundedFile file = read_bounded_file(path, kSettingsFileBytes);
    if (!file.ok()) {
        AdsProfileResult result;
        // A file that cannot be opened gets a fixed text; for other failures the reader's own
        // error is passed on.
        result.error = path + (file.cannot_open ? ": cannot be read" : ": " + file.error);
        return result;
    }
    return parse_ads_profile(file.text, path);
}

}  // namespace wrapline
