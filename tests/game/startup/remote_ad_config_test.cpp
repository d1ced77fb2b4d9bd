// The record's slot table and the interval's parse.
#include "game/startup/remote_ad_config.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

// The names and log prefixes are part of the contract, odd spellings included. Checking slots 0,
// 15, 19, 20 and 25 by number makes an entry inserted or dropped in between show up as a shift.
TEST(RemoteAdConfig, SlotNamesAndLogPrefixesInSlotOrder) {
    const auto& names = kRemoteConfigSlotNames;
    EXPECT_EQ(names[0], "IronAds");
    EXPECT_EQ(names[15], "OnVpn");
    EXPECT_EQ(names[19], "AdsPerameter");
    EXPECT_EQ(names[20], "InterTimer");
    EXPECT_EQ(names[25], "UltimateOffer");
    const std::vector<std::string> first = {"ironads", "Apopen",  "on",     "OnVpn----", "Banneid",
                                            "Interid", "Rewadid", "Apopen", "IronOn"};
    for (size_t slot = 0; slot < first.size(); ++slot) EXPECT_EQ(remote_config_log_prefix(slot), first[slot]) << slot;
    // Slots from 9 up to kLoggedSlots share one prefix, so only the first nine have a prefix of
    // their own position.
    for (size_t slot = first.size(); slot < kLoggedSlots; ++slot)
        EXPECT_STREQ(remote_config_log_prefix(slot), "IronRectenglId") << slot;
}

TEST(RemoteAdConfig, TheIntervalIsADecimal32BitIntegerWithBlanksAroundAllowed) {
    struct Case {
        const char* text;
        std::optional<int> seconds;
    };
    // The whole text has to be one number: "30s" and "30.5" give nothing rather than 30.
    // 2147483648 is one past the largest int and must be refused, not wrapped. The smallest int is
    // spelled -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {"30", 30},           {" 30 ", 30},        {"\t30\r\n", 30},        {"0", 0},
        {"-5", -5},           {"+7", 7},           {"007", 7},              {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},           {"2147483648", std::nullopt},
        {"30.5", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},  {"3 0", std::nullopt},
        {"0x1E", std::nullopt}, {"30s", std::nullopt}, {"+", std::nullopt}, {"+-3", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_inter_timer(c.text), c.seconds) << '"' << c.text << '"';
}

}  // namespace
}  // namespace wrapline
