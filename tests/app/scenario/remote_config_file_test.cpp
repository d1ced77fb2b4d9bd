// The remote configuration in use: the content's file of 26 slot texts, with
// a scenario's config lines over it.
#include "app/scenario/remote_config_file.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

// Ties the shipped file to the slot table: a slot missing from the file, or left blank there,
// fails with that slot's name.
TEST(RemoteConfigFile, TheShippedFileNamesEverySlotWithFakeUnitIds) {
    RemoteConfigFile file = read_remote_config(WRAPLINE_SOURCE_DIR "/content/remote-config.json");
    ASSERT_TRUE(file.ok()) << file.error;
    for (int slot = 0; slot < config_slot_count; ++slot)
        EXPECT_FALSE(file.slots[size_t(slot)].empty()) << config_slot_name(slot);
    EXPECT_EQ(file.slots[11], "sim-google2-interstitial");  // GoogleInter2
    EXPECT_EQ(file.slots[19], "1");                         // AdsPerameter
}

TEST(RemoteConfigFile, SlotsLeftOutAreEmptyAndConfigLinesGoOverTheFile) {
    RemoteConfigFile file = parse_remote_config(R"({"GoogleInter2": "b", "InterTimer": "30"})", "c.json");
    ASSERT_TRUE(file.ok()) << file.error;
    // Assignments are slot, text and source place. Slot 11 is in both, so "c" replaces the file's
    // "b"; slot 0 comes from the lines alone, slot 20 from the file alone, and slot 10 from
    // neither.
    RemoteConfigSlots slots = with_assignments(file.slots, {{11, "c", {}}, {0, "key", {}}});
    EXPECT_EQ(slots[11], "c");
    EXPECT_EQ(slots[0], "key");
    EXPECT_EQ(slots[20], "30");
    EXPECT_EQ(slots[10], "");
}

TEST(RemoteConfigFile, ABrokenFileNamesWhatIsWrong) {
    struct Case { const char* text; const char* error; } cases[] = {
        {"[1]", "c.json: expected an object of slot names and texts"},
        {R"({"GoogleInter3": "x"})", "c.json: GoogleInter3: not a slot of the remote configuration"},
        {R"({"InterTimer": 30})", "c.json: InterTimer: expected a text"},
        {"{", "c.json: not JSON"},
    };
    // rfind from position 0 returning 0 means "starts with", so the message may go on after the
    // expected part.
    for (const Case& c : cases) {
        RemoteConfigFile file = parse_remote_config(c.text, "c.json");
        EXPECT_EQ(file.error.rfind(c.error, 0), 0u) << file.error;
        EXPECT_EQ(file.slots[20], "");
    }
    // An absent file has its own flag, so a caller can tell it from a broken one, but it still
    // counts as not ok.
    RemoteConfigFile missing = read_remote_config("/no/such/config.json");
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.ok());
}

}  // namespace
}  // namespace wrapline
