// Which addresses may be opened.
#include "engine/services/address_rules.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

TEST(AddressRules, OnlyWebAndStoreAddressesWithoutBlanksAreOpened) {
    // These must come back as nullopt, which stands for no refusal. The last two show that only
    // the prefix, blanks and control characters count: shell characters and the bytes of non-ASCII
    // letters pass unescaped.
    const char* accepted[] = {
        "http://example.com",
        "https://example.com/games?id=1&from=menu",
        "market://details?id=com.wrapline.game",
        "https://example.com/a;b$(x)`y`|z",  // shell characters are plain bytes to an opener
        "https://例え.jp/パス",
    };
    for (const char* address : accepted) EXPECT_EQ(address_refusal(address), std::nullopt) << address;

    const std::pair<const char*, const char*> refused[] = {
        {"", "only http://, https:// and market:// addresses are opened"},
        {"file:///etc/passwd", "only http://"},
        {"javascript:alert(1)", "only http://"},
        {"ftp://example.com/file", "only http://"},
        {"HTTPS://example.com", "only http://"},
        {"intent://x", "only http://"},
        {"-h", "only http://"},
        {"--help https://example.com", "only http://"},
        {" https://example.com", "only http://"},
        {"example.com", "only http://"},
        {"/usr/bin/xterm", "only http://"},
        {"https://", "there is nothing after https://"},
        {"market://", "there is nothing after market://"},
        {"https://example.com/a b", "no blank or control character"},
        {"https://example.com\n--help", "no blank or control character"},
        {"https://example.com\t", "no blank or control character"},
        {"https://example.com/\x7f", "no blank or control character"},
    };
    for (const auto& [address, why] : refused) {
        SCOPED_TRACE(address);
        std::optional<std::string> refusal = address_refusal(address);
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find(why), std::string::npos) << *refusal;
    }
}

TEST(AddressRules, TheRefusalLineCannotBreakTheLog) {
    // The newline turns into the four characters \x0a and each inner quote gains a backslash, so
    // the whole refusal stays on one log line.
    EXPECT_EQ(refused_address_line("a\nb \"c\"", "why"), "not opening \"a\\x0ab \\\"c\\\"\": why");
}

}  // namespace
}  // namespace wrapline
