#include "game/crossprom/feed_records.h"

#include <cfloat>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace wrapline {

namespace {

using nlohmann::json;

// A key that is missing, null or of another type than text reads as empty,
// as a record reader fills a text field it cannot match.
std::string text_of(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Likewise 0 for a weight that is not a number, or beyond a float's range
// (it would be infinite in the draw).
float weight_of(const json& entry) {
    auto it = entry.find("m_ChanceWeight");
    if (it == entry.end() || !it->is_number()) return 0;
    const double weight = it->get<double>();
    return weight >= -FLT_MAX && weight <= FLT_MAX ? float(weight) : 0;
}

ArrayList read_entry(const json& entry) {
    ArrayList game;
    if (!entry.is_object()) return game;
    game.m_Name = text_of(entry, "m_Name");
    game.m_Color = text_of(entry, "m_Color");
    game.m_Description = text_of(entry, "m_Description");
    game.m_AndroidUrl = text_of(entry, "m_AndroidUrl");
    game.m_PackageID = text_of(entry, "m_PackageID");
    game.m_ImageUrls = text_of(entry, "m_ImageUrls");
    game.m_ChanceWeight = weight_of(entry);
    return game;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A decimal integer with blanks allowed round it, as integer parsing allows.
bool read_count(std::string_view text, int& out) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<ReadFeed> read_feed(const std::string& text, std::string& why) {
    ReadFeed feed;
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
    auto count = root.find("numOfAdsToShow");
    if (count == root.end() || count->is_null()) {
        why = "the answer has no \"numOfAdsToShow\"";
        return std::nullopt;
    }
    // The count is text: of another type it reads as empty, not a number.
    feed.answer.numOfAdsToShow = text_of(root, "numOfAdsToShow");
    if (!read_count(feed.answer.numOfAdsToShow, feed.count)) {
        why = "\"numOfAdsToShow\" is not a decimal integer: " +
              (count->is_string() ? feed.answer.numOfAdsToShow : json_snippet(*count));
        return std::nullopt;
    }
    if (auto apps = root.find("Apps"); apps != root.end() && apps->is_array())
        for (const json& entry : *apps) feed.answer.Apps.push_back(read_entry(entry));
    return feed;
}

}  // namespace wrapline
