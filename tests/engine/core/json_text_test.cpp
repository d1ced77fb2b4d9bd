/*
 * Checks the JSON reader, the short snippets used to show a value, and the UTF-8 test. Good text
 * must give the same value as nlohmann's own parser, while bad text gives a null value and a short
 * message naming the place. Much of the input is extreme in depth or length, since neither reading
 * nor showing it may recurse without bound or write out the whole.
 */
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace wrapline {
namespace {

// nested("[", 3, "1", "]") gives [[[1]]]. The text is built by loops, so a depth of 100000 costs
// no stack here.
std::string nested(const std::string& open, int depth, const std::string& inner, const std::string& close) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

TEST(ParseJson, ReadsOrdinaryJsonAsNlohmannDoes) {
    // The last number is the largest unsigned 64-bit integer; read as a double it would lose its
    // last digits.
    const char* text = R"({"a": [1, -2, 3.5, "x", null, true, {"b": []}], "c": 18446744073709551615})";
    JsonText read = parse_json(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.value, nlohmann::json::parse(text));
    // The limit itself is still allowed; the failure table below has the same text one level
    // deeper.
    const std::string at_limit = nested("[", kJsonNestingLimit, "1", "]");
    EXPECT_TRUE(parse_json(at_limit).ok()) << parse_json(at_limit).error;
}

struct BadJson {
    const char* what;
    std::string text;
    // Each part must occur somewhere in the message, which leaves the rest of the wording free.
    std::vector<std::string> message_has;
};

class ParseJsonFailure : public ::testing::TestWithParam<BadJson> {};

TEST_P(ParseJsonFailure, IsAMessageNamingWhereAndNoValue) {
    JsonText read = parse_json(GetParam().text);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.value.is_null());
    for (auto& part : GetParam().message_has) EXPECT_NE(read.error.find(part), std::string::npos) << read.error;
    EXPECT_LT(read.error.size(), 400u) << "a message stays short";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseJsonFailure,
    ::testing::Values(
        BadJson{"syntax", R"({"a": [1, }])", {"not valid JSON"}},
        BadJson{"trailing text", R"({"a": 1} x)", {"not valid JSON"}},
        BadJson{"huge number in a list", R"({"objects": [{"position": [0, 1e999]}]})",
                {"\"objects[0].position[1]\"", "1e999", "beyond the range"}},
        BadJson{"huge negative number", R"({"speed": -1e999})", {"\"speed\"", "-1e999"}},
        BadJson{"huge number on top", "1e400", {"(top)", "1e400"}},
        BadJson{"one level too deep", nested("[", kJsonNestingLimit + 1, "1", "]"), {"nested deeper than 256"}},
        BadJson{"deep children",
                "{\"objects\": [" + nested("{\"name\": \"a\", \"children\": [", 10000, "", "]}") + "]}",
                {"\"objects[0].children[0]", "...", "nested deeper than"}},
        BadJson{"a hundred thousand lists", nested("[", 100000, "", "]"), {"nested deeper than"}}),
    [](const ::testing::TestParamInfo<BadJson>& info) {
        // GoogleTest takes no spaces or punctuation in these names, so "one level too deep"
        // becomes one_level_too_deep. Two rows must not end up with the same name.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(JsonSnippet, ShowsTheStartOfAValueWithoutWritingItAll) {
    using nlohmann::json;
    EXPECT_EQ(json_snippet(json::parse(R"([1, "x"])")), R"([1,"x"])");
    // The default limit is 40 characters, however long the string is.
    EXPECT_EQ(json_snippet(json(std::string(1 << 20, 'a'))).size(), 40u);
    // The limit counts the dots too: 17 characters of the value and 3 dots make 20.
    EXPECT_EQ(json_snippet(json::parse(R"({"k": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]})"), 20),
              R"({"k":[1,2,3,4,5,6...)");
    // Built in code, far deeper than any reader lets through: a snippet of it
    // must neither serialise it nor recurse to its bottom.
    json deep = json::array();
    json* bottom = &deep;
    // Each pass puts one array into the innermost one and steps into it. An array gets no second
    // element, so the pointer is not left dangling by a reallocation.
    for (int i = 0; i < 100000; ++i) bottom = &bottom->emplace_back(json::array());
    const std::string snippet = json_snippet(deep);
    EXPECT_EQ(snippet.size(), 40u);
    EXPECT_EQ(snippet.substr(0, 5), "[[[[[");
    // A key can be as long as a value, so it has to be cut as well.
    json long_key = json::object({{std::string(1 << 20, 'k'), 1}});
    EXPECT_EQ(json_snippet(long_key).size(), 40u);
}

TEST(IsUtf8, AcceptsWellFormedTextOnly) {
    const struct {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
        {"\xff", false},
        {"\xc3", false},              // cut short
        {"\xc0\xaf", false},          // overlong '/'
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"a\x80" "b", false},            // a lone continuation byte
    };
    // The texts may not be printable, so a failure gives the row's index instead.
    for (const auto& c : cases) EXPECT_EQ(is_utf8(c.text), c.utf8) << "case " << (&c - cases);
}

}  // namespace
}  // namespace wrapline
