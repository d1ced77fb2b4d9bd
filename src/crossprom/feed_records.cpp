/*
 * Reads the answer in two stages: the JSON is checked and copied into records inside one try
 * block, then the count text is converted to an int. A returned parse error and an exception from
 * a wrongly typed value both end as an empty optional with `why` filled in, so a half-read feed
 * never reaches the caller.
 */
#include "crossprom/feed_records.h"

#include <cfloat>
#include <charconv>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace wrapline {

namespace {

using nlohmann::json;

// A missing key reads as an empty string, but a key that is present with a non-string value, null
// included, makes get throw; read_feed turns that into its `why`.
std::string text_of(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? std::string() : it->get<std::string>();
}

ArrayList read_entry(const json& entry) {
    ArrayList game;
    game.m_Name = text_of(entry, "m_Name");
    game.m_Color = text_of(entry, "m_Color");
    game.m_Description = text_of(entry, "m_Description");
    game.m_AndroidUrl = text_of(entry, "m_AndroidUrl");
    game.m_PackageID = text_of(entry, "m_PackageID");
    game.m_ImageUrls = text_of(entry, "m_ImageUrls");
    if (auto it = entry.find("m_ChanceWeight"); it != entry.end()) {
        // Read as a double so the range can be tested before narrowing: 1e39 is above FLT_MAX
        // (about 3.4e38) and is refused. Without the key the weight stays 0.
        const double weight = it->get<double>();
        // A weight beyond a float's range would be infinite in the draw.
        if (!(weight >= -FLT_MAX && weight <= FLT_MAX)) throw std::out_of_range("\"m_ChanceWeight\" is out of range");
        game.m_ChanceWeight = float(weight);
    }
    return game;
}

}  // namespace

std::optional<ReadFeed> read_feed(const std::string& text, std::string& why) {
    ReadFeed feed;
    try {
        JsonText read = parse_json(text);
        if (!read.ok()) {
            why = "the answer is not a promotion feed: " + read.error;
            return std::nullopt;
        }
        const json& root = read.value;
        if (!root.is_object()) {
            why = "the answer is not a JSON object";
            return std::nullopt;
        }
        feed.answer.canShow = text_of(root, "canShow");
        if (!root.contains("numOfAdsToShow")) {
            why = "the answer has no \"numOfAdsToShow\"";
            return std::nullopt;
        }
        feed.answer.numOfAdsToShow = text_of(root, "numOfAdsToShow");
        // A missing or null "Apps" leaves the list empty; any other value that is not an array
        // makes get_ref throw.
        if (auto apps = root.find("Apps"); apps != root.end() && !apps->is_null())
            for (const json& entry : apps->get_ref<const json::array_t&>()) feed.answer.Apps.push_back(read_entry(entry));
    } catch (const std::exception& e) {
        why = std::string("the answer is not a promotion feed: ") + e.what();
        return std::nullopt;
    }
    const std::string& n = feed.answer.numOfAdsToShow;
    // from_chars takes no leading spaces or plus sign and stops at the first character that does
    // not fit, so the end pointer must be checked too: "12" gives 12, "12a" stops at the "a" and
    // is refused, and a number too big for int sets the error.
    auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), feed.count);
    if (n.empty() || error != std::errc() || end != n.data() + n.size()) {
        why = "\"numOfAdsToShow\" is not a decimal integer: " + n;
        return std::nullopt;
    }
    return feed;
}

}  // namespace wrapline
