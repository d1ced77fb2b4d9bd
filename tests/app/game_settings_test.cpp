// The settings file: the promotion server, the trusted authorities and the
// limits of requests, changed without a rebuild.
#include "app/game_settings.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

// Feeds settings text held in memory to parse_game_settings and checks either the options it leads
// to or the error it gives. The path passed with the text names the file in messages and gives
// relative paths their folder. Good input goes on through apply_game_settings, which writes into a
// RuntimeOptions already holding the build's values, so ok() is checked before applying.
TEST(GameSettings, EveryKeyIsReadAndPutIntoTheRuntimesOptions) {
    const GameSettingsFile read = parse_game_settings(
        R"({"promoServer": "https://promo.test:8443/feeds", "caBundle": "/etc/wrapline/test-ca.pem",
            "requestTimeoutSeconds": 12, "downloadTimeoutSeconds": 200,
            "maxVideoMegabytes": 8, "maxCacheMegabytes": 32.5, "pluginJar": "jars/mine.jar"})",
        "/data/settings.json");
    ASSERT_TRUE(read.ok()) << read.error;
    RuntimeOptions options;
    apply_game_settings(read.settings, options);
    EXPECT_EQ(options.promo_base_url, "https://promo.test:8443/feeds/");  // joined as the feed joins it
    EXPECT_EQ(options.network.ca_bundle, "/etc/wrapline/test-ca.pem");
    EXPECT_EQ(options.network.request_timeout_seconds, 12);
    EXPECT_EQ(options.network.download_timeout_seconds, 200);
    // A megabyte here is 1024 * 1024 bytes, so 8 becomes 8388608.
    EXPECT_EQ(options.network.max_video_bytes, 8u << 20);
    // The fraction must survive until the conversion to bytes: 32.5 gives 34078720, where cutting
    // to 32 first would give 33554432.
    EXPECT_EQ(options.network.max_cache_bytes, std::uint64_t(32.5 * 1024 * 1024));
    EXPECT_EQ(read.settings.plugin_jar, "/data/jars/mine.jar");  // beside the settings file
}

TEST(GameSettings, WhatTheFileLeavesOutKeepsTheBuildsValues) {
    const GameSettingsFile read = parse_game_settings("{}", "settings.json");
    ASSERT_TRUE(read.ok());
    RuntimeOptions options;
    // Left untouched by apply_game_settings, to compare against.
    const RuntimeOptions defaults;
    apply_game_settings(read.settings, options);
    EXPECT_EQ(options.promo_base_url, defaults.promo_base_url);
    // Written out as numbers, so a change to a build default has to be made here too.
    EXPECT_EQ(options.network.max_video_bytes, 64u << 20);
    EXPECT_EQ(options.network.request_timeout_seconds, 30);
    // With no downloadTimeoutSeconds in the file, a download gets 286 seconds against 30 for a
    // request.
    EXPECT_EQ(options.network.download_seconds(), 30 + 256);
    EXPECT_EQ(options.network.ca_bundle, "");
}

TEST(GameSettings, BadValuesAreRefusedNamingTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Wrong type and wrong range have separate messages: "big" is no number, while 0 and 1e300 are
    // numbers outside the limits. The last row differs from promoServer only in case, so keys
    // match exactly and an unknown one is an error.
    for (const Case& c : {
             Case{"[1]", "s.json: expected an object of settings"},
             Case{"{not json", "s.json: not JSON"},
             Case{R"({"promoServer": "ftp://promo.test/"})", "s.json: promoServer: expected an http:// or https:// address"},
             Case{R"({"promoServer": "https:///feed"})", "s.json: promoServer: the address has no host"},
             Case{R"({"promoServer": "https://promo.test/a b"})", "s.json: promoServer: the address holds a blank"},
             Case{R"({"promoServer": 7})", "s.json: promoServer: expected a text"},
             Case{R"({"caBundle": ""})", "s.json: caBundle: expected a file"},
             Case{R"({"pluginJar": ""})", "s.json: pluginJar: expected the path of a jar"},
             Case{R"({"maxVideoMegabytes": "big"})", "s.json: maxVideoMegabytes: expected a number"},
             Case{R"({"maxVideoMegabytes": 0})", "s.json: maxVideoMegabytes: expected a number from 1 to 4096"},
             Case{R"({"requestTimeoutSeconds": 1e300})", "s.json: requestTimeoutSeconds: expected a number from 1 to 3600"},
             Case{R"({"promoserver": "https://promo.test/"})", "s.json: promoserver: not a setting"},
         }) {
        const GameSettingsFile read = parse_game_settings(c.text, "s.json");
        // rfind from position 0 can match only at the start, so this is a prefix test and further
        // detail may follow the expected words.
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.text << " gave " << read.error;
    }
}

}  // namespace
}  // namespace wrapline
