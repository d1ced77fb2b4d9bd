#pragma once
// JSON read from outside (content files, the remote configuration, the feed):
// a number beyond the double range or nesting deeper than any real file is a
// message naming where it sits, never an exception or a stack overflow.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wrapline {

// Lists and objects inside one another, counted from the top value. Real
// scenes nest a few dozen; the loaders recurse once per level.
inline constexpr int kJsonNestingLimit = 256;

struct JsonText {
    nlohmann::json value;
    // Empty when the text parsed. Otherwise "not valid JSON: ..." (in the
    // caller's wording) or, for a
    // value out of range or nested too deep, `"where": why`, where is the
    // field's path as in objects[0].position[1].
    std::string error;
    bool not_json = false;  // a syntax error: the text is not JSON at all
    bool ok() const { return error.empty(); }
};

// `not_json_wording` opens the message for text that is not JSON at all;
// some files have always said "not JSON" and their tests read it.
JsonText parse_json(std::string_view text, std::string_view not_json_wording = "not valid JSON");

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates):
// only such a text can be written into JSON.
bool is_utf8(std::string_view text);

// At most `max_chars` of the value written as JSON, "..." ending a cut one;
// never writes more of a deep or big value than it shows.
std::string json_snippet(const nlohmann::json& v, size_t max_chars = 40);

}  // namespace wrapline
