/*
 * Checks that a value is made once for each pair of key and type, and that without a memo it is
 * made afresh on each call. The makers of Parsed count their calls, so the value itself tells
 * which call made it.
 */
#include "engine/core/content_memo.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

struct Parsed {
    int value = 0;
};

TEST(ContentMemo, MakesEachKeyOnceAndKeepsKindsApart) {
    ContentMemo memo;
    int made = 0;
    auto make = [&] { return Parsed{++made}; };
    const auto first = memo.get<Parsed>("a.json", make);
    const auto again = memo.get<Parsed>("a.json", make);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(again->value, 1);
    EXPECT_EQ(memo.get<Parsed>("b.json", make)->value, 2);
    // The same file read as another kind is another thing.
    EXPECT_EQ(*memo.get<std::string>("a.json", [] { return std::string("text"); }), "text");
    // Three entries but two calls: the string came from a maker that does not count.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(memo.size(), 3u);
}

TEST(ContentMemo, WithoutAMemoEveryCallMakesItAgain) {
    int made = 0;
    auto make = [&] { return Parsed{++made}; };
    EXPECT_EQ(remembered<Parsed>(nullptr, "a.json", make)->value, 1);
    EXPECT_EQ(remembered<Parsed>(nullptr, "a.json", make)->value, 2);
    ContentMemo memo;
    EXPECT_EQ(remembered<Parsed>(&memo, "a.json", make)->value, 3);
    EXPECT_EQ(remembered<Parsed>(&memo, "a.json", make)->value, 3);
}

}  // namespace
}  // namespace wrapline
