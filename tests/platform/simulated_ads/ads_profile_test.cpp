// The play profile of the simulated ads: every part optional, a broken one a
// clear message naming the field, with the built-in profile in its place.
#include "platform/simulated_ads/ads_profile.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

const AdKey kReward1{AdNetwork::Google1, AdFormat::Rewarded};

// Values left out are compared with a default-built profile rather than with literals, so the test
// keeps holding when the built-in numbers change.
TEST(AdsProfile, PartsGivenOverrideTheBuiltInOnesAndTheRestStay) {
    AdsProfileResult r = parse_ads_profile(R"({
        "load": { "fill_seconds": 0.5, "keys": { "google1.rewarded": { "no_fill_chance": 0.5 } } },
        "full_screen": { "reward_countdown_seconds": 3 },
        "cards": { "banner": { "title": "Play Wrapline", "background": "#102030" } }
    })", "p.json");
    ASSERT_TRUE(r.ok()) << r.error;
    const AdsProfile built_in;
    // The key gives only a no-fill chance, so its delay must come from the 0.5 that this same text
    // sets under load, not from the built-in delay.
    EXPECT_EQ(r.profile.odds, (AdOdds{0.5, built_in.odds.no_fill_chance}));
    // A key's odds start from the profile's own.
    EXPECT_EQ(r.profile.per_key.at(kReward1), (AdOdds{0.5, 0.5}));
    EXPECT_EQ(r.profile.reward_countdown, 3);
    EXPECT_EQ(r.profile.headless_close, built_in.headless_close);
    EXPECT_EQ(r.profile.cards.banner.title, "Play Wrapline");
    // Six hex digits give three channels, each divided by 255, and a full alpha: 0x10 is 16 / 255,
    // about 0.063.
    EXPECT_EQ(r.profile.cards.banner.background, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
    EXPECT_EQ(r.profile.cards.banner.text, built_in.cards.banner.text);
    EXPECT_EQ(r.profile.cards.rewarded.title, built_in.cards.rewarded.title);
}

// Each case breaks one thing, and its message gives the full dotted path to the field after the
// file name passed in. A key's odds may not hold keys of their own, which is why that nested case
// is an unknown field.
TEST(AdsProfile, ABrokenProfileNamesTheFieldAndGivesTheBuiltInOne) {
    struct Case { const char* text; const char* message; } cases[] = {
        {"{", "p.json: not JSON"},
        {"[]", "p.json: (top): expected an object"},
        {R"({"lod": {}})", "p.json: lod: unknown field"},
        {R"({"load": {"fill_seconds": -1}})", "p.json: load.fill_seconds: expected a number from 0 to 3600"},
        {R"({"load": {"no_fill_chance": 2}})", "p.json: load.no_fill_chance: expected a number from 0 to 1"},
        {R"({"load": {"keys": {"google3.banner": {}}}})", "p.json: load.keys.google3.banner: expected NETWORK.FORMAT"},
        {R"({"load": {"keys": {"google1.banner": {"keys": {}}}}})", "p.json: load.keys.google1.banner.keys: unknown field"},
        {R"({"full_screen": {"headless_close_seconds": "4"}})", "p.json: full_screen.headless_close_seconds: expected a number"},
        {R"({"cards": {"popup": {}}})", "p.json: cards.popup: unknown field"},
        {R"({"cards": {"banner": {"background": "green"}}})", "p.json: cards.banner.background: expected a colour"},
        {R"({"cards": {"banner": {"title": 7}}})", "p.json: cards.banner.title: expected a text"},
    };
    const AdsProfile built_in;
    for (const Case& c : cases) {
        AdsProfileResult r = parse_ads_profile(c.text, "p.json");
        // rfind from position 0 returns 0 only when the error begins with the message, so the
        // parser may add further detail after it.
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << c.text << " -> " << r.error;
        // One bad field rejects the whole text: no value read before the fault may survive in the
        // profile, nor may any odds for single keys.
        EXPECT_EQ(r.profile.odds, built_in.odds) << c.text;
        EXPECT_TRUE(r.profile.per_key.empty()) << c.text;
    }
}

// The source directory is a string literal set by the build and joined to the path, so the test
// does not depend on the working directory. It guards the content file: an edit that breaks it, or
// sets its no-fill chance to 0, fails here.
TEST(AdsProfile, TheShippedProfileReads) {
    AdsProfileResult r = read_ads_profile(WRAPLINE_SOURCE_DIR "/content/ads-profile.json");
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_GT(r.profile.odds.no_fill_chance, 0);  // now and then a no-fill
    // A file that cannot be read is reported through the result, just as a broken text is.
    EXPECT_FALSE(read_ads_profile("/no/such/profile.json").ok());
}

}  // namespace
}  // namespace wrapline
