// The remote configuration record: read into the loading screen, logged slot
// by slot, and copied into the managers in order, with the interval parsed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/field_access.h"
#include "game/startup/remote_ad_config.h"
#include "game/startup/stand_in_managers.h"
#include "support/log_lines.h"

namespace wrapline::testing {
namespace {

// Where each slot goes: the manager class and its field.
struct Copy {
    // Index into the received list, counted from 0.
    size_t slot;
    // Class name by which text_of looks the manager up, so it must match the registered name
    // exactly.
    const char* manager;
    const char* field;
};
// Slots 1 and 2 each fill two fields. Slots 15 and 17 have no row because they stay in the loading
// screen, and slot 20 has none because it is parsed into the numbers timer and intervalTime
// instead of being copied as text.
const std::vector<Copy> kCopies = {
    {0, "AdManager", "appKey"},
    {1, "AdManager", "ZovilId"},
    {1, "AdManager", "BgBignative"},
    {2, "AdManager", "Pagenumber"},
    {2, "AdManager", "Pagenumber2"},
    {3, "AdManager", "PreLoad"},
    {4, "AdManager", "PostLoad"},
    {5, "GoogleAdsManager", "BannerId1"},
    {6, "GoogleAdsManager", "InterId1"},
    {7, "GoogleAdsManager", "RewardId1"},
    {8, "GoogleAdsManager", "AD_UNIT_ID"},
    {9, "GoogleAdsManager", "CenretBannerId"},
    {10, "GoogleAdsManager1", "BannerId2"},
    {11, "GoogleAdsManager1", "InterId2"},
    {12, "GoogleAdsManager1", "RewardId2"},
    {13, "GoogleAdsManager1", "AD_UNIT_ID2"},
    {14, "GoogleAdsManager1", "CenretBannerId2"},
    {16, "AdManager", "BigNAtive"},
    {18, "GoogleAdsManager", "Check"},
    {19, "AdManager", "AdsPerameter"},
    {21, "AdManager", "PrivacyPolicy"},
    {22, "AdManager", "RewardsPanel"},
    {23, "AdManager", "SkinPanel"},
    {24, "AdManager", "SpinAndWin"},
    {25, "AdManager", "UltimateOffer"},
};

// Copied by Setid's steps 1 to 4, before the interval.
bool before_the_interval(const Copy& c) {
    // As a std::string, so that the comparisons below compare text and not pointers.
    const std::string field = c.field;
    // The slot alone does not decide it, since slot 1 is split: its copy to ZovilId comes before
    // the interval, its copy to BgBignative after. Hence the test by field name for the hub's
    // early copies.
    return (c.slot >= 5 && c.slot <= 14) || c.slot == 18 || c.slot == 19 || field == "appKey" || field == "ZovilId";
}

// Each slot's text carries its own number, so a copy taken from the wrong slot shows up as a
// mismatch.
std::vector<std::string> answer(size_t size = kRemoteConfigSlots) {
    std::vector<std::string> list;
    for (size_t slot = 0; slot < size; ++slot) list.push_back("slot-" + std::to_string(slot));
    // Guards both writes below, as index 20 exists from a size of 21 on; a size of 0 gives an
    // empty list.
    if (size > 20) {
        list[19] = "1";
        // Has to be a whole number: the plain "slot-20" would stop Setid at the interval.
        list[20] = "30";
    }
    return list;
}

// A manager or field that is not found reads as "?", which matches no slot text and so fails the
// comparison instead of crashing the test.
std::string text_of(const Copy& c) { return get_singleton_text(SingletonName(c.manager), c.field).value_or("?"); }

// Every text field of the three managers, as "AdManager.appKey=...".
std::vector<std::string> manager_texts(const StartupScene& scene) {
    std::vector<std::string> out;
    for (const Component* c : std::initializer_list<const Component*>{&scene.hub, &scene.google1, &scene.google2})
        for (const FieldInfo& f : c->type().fields) {
            // Kept in a variable because get_if returns a pointer into it; fields that hold
            // something other than text give null and are skipped.
            const FieldValue value = f.get(*c);
            if (auto* text = std::get_if<std::string>(&value)) out.push_back(c->type().name + "." + f.name + "=" + *text);
        }
    return out;
}

// The members depend on their order: the scene is built on the runtime and the reference is bound
// to the scene's screen. Each test gets a fixture, and so a runtime, of its own.
class RecordTest : public ::testing::Test {
protected:
    Runtime rt{startup_options()};
    StartupScene scene{rt};
    LoadingScene& screen = scene.screen;
};

TEST_F(RecordTest, AFullAnswerIsStoredLoggedAndCopiedIntoTheManagers) {
    const std::vector<std::string> list = answer();
    screen.OnConfigReceived(list);
    // Pointers to the screen's own fields in slot order, so an index here is a slot number.
    std::vector<std::string*> fields = screen.config_fields();
    for (size_t slot = 0; slot < kRemoteConfigSlots; ++slot)
        EXPECT_EQ(*fields[slot], list[slot]) << kRemoteConfigSlotNames[slot];
    // Checked by name as well, which ties slot 19 to its field independently of the order
    // config_fields gives.
    EXPECT_EQ(screen.AdsPerameter, "1");
    for (const Copy& c : kCopies) EXPECT_EQ(text_of(c), list[c.slot]) << c.manager << "." << c.field;
    EXPECT_EQ(scene.hub.AdsPerameter, "1");
    // Slot 20's text "30" arrives as the number 30 in both fields.
    EXPECT_EQ(scene.hub.timer, 30);
    EXPECT_EQ(scene.hub.intervalTime, 30);
    EXPECT_EQ(scene.hub.NtiveKey1, kBefore) << "a field the record does not name";

    // Slots 0 to 21 each write their prefix and text, in slot order; then Setid's line.
    std::vector<std::string> expected;
    // Slots from kLoggedSlots on are stored and copied without a line, and as the whole log is
    // compared below, a line for one of them would fail.
    for (size_t slot = 0; slot < kLoggedSlots; ++slot) expected.push_back(remote_config_log_prefix(slot) + list[slot]);
    expected.push_back("Setid: the ad managers have the remote configuration");
    std::vector<std::string> lines;
    for (const LogLine& line : rt.log().lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, expected);
}

// The shared "gate-" prefix occurs in no other slot, so searching the managers' text fields for it
// finds each place these three texts went.
TEST_F(RecordTest, SlotsFifteenToSeventeenReachOnlyTheGateAndBigNAtive) {
    std::vector<std::string> list = answer();
    list[15] = "gate-15";
    list[16] = "gate-16";
    list[17] = "gate-17";
    screen.OnConfigReceived(list);
    EXPECT_EQ(screen.OnVpn, "gate-15");
    EXPECT_EQ(screen.ServerCallFalse, "gate-16");
    EXPECT_EQ(screen.ServerCallTrue, "gate-17");
    std::vector<std::string> holding;
    for (const std::string& text : manager_texts(scene))
        if (text.find("gate-") != std::string::npos) holding.push_back(text);
    EXPECT_EQ(holding, std::vector<std::string>{"AdManager.BigNAtive=gate-16"});
}

// An answer far past the 26 slots, with texts of a megabyte: the first 26
// are read whole, the rest ignored.
TEST_F(RecordTest, TenThousandTextsOfAMegabyteAreReadByTheirFirst26) {
    std::vector<std::string> list = answer(10000);
    const std::string megabyte(1 << 20, 'm');
    // The edges of what is read: the first slot, one in the middle, the last one read, the first
    // one ignored and the end of the list.
    for (size_t slot : {size_t(0), size_t(11), size_t(25), size_t(26), size_t(9999)}) list[slot] = megabyte;
    screen.OnConfigReceived(list);
    EXPECT_EQ(screen.IronAds, megabyte);
    EXPECT_EQ(scene.google2.InterId2, megabyte);
    EXPECT_EQ(scene.hub.UltimateOffer, megabyte);
    EXPECT_EQ(scene.hub.timer, 30);
}

TEST_F(RecordTest, TheIntervalTakesBlanksAroundIt) {
    std::vector<std::string> list = answer();
    list[20] = " 30 ";
    screen.OnConfigReceived(list);
    EXPECT_EQ(scene.hub.timer, 30);
    EXPECT_EQ(scene.hub.intervalTime, 30);
    // Slot 25 is copied after the interval, so its arrival shows that the blanks did not stop
    // Setid there.
    EXPECT_EQ(scene.hub.UltimateOffer, "slot-25") << "Setid went to its end";
}

// "30.5" has a fraction and "" has no digits. In both cases the copies made before the interval
// stay in place and the later ones are not made, so the managers end up partly filled.
TEST(Record, AnIntervalThatIsNoWholeNumberStopsSetidAfterItsFourthStep) {
    for (const char* interval : {"30.5", ""}) {
        Runtime inner(startup_options());
        StartupScene s(inner);
        std::vector<std::string> list = answer();
        list[20] = interval;
        s.screen.OnConfigReceived(list);
        // Storing the record in the screen comes before copying it, so a bad interval does not
        // keep any slot out of the screen.
        EXPECT_EQ(s.screen.InterTimer, interval) << "the screen's fields were all stored";
        EXPECT_EQ(s.screen.UltimateOffer, "slot-25");
        for (const Copy& c : kCopies)
            EXPECT_EQ(text_of(c), before_the_interval(c) ? list[c.slot] : kBefore)
                << '"' << interval << "\": " << c.manager << "." << c.field;
        // 99 is what both numbers held before the record, so neither was touched.
        EXPECT_EQ(s.hub.timer, 99);
        EXPECT_EQ(s.hub.intervalTime, 99);
        // The one line is the complaint about the interval; the closing line of a full run is
        // absent.
        EXPECT_EQ(log_lines(inner.log(), "Setid").size(), 1u);
        EXPECT_TRUE(logged(inner.log(), std::string("Setid: InterTimer \"") + interval + "\" is not a whole number"));
    }
}

TEST_F(RecordTest, ALongerListIsReadAsItsFirstTwentySix) {
    std::vector<std::string> list = answer(30);
    // A marked text in the surplus slots lets the log check at the end find one that was read
    // after all.
    for (size_t slot = 26; slot < 30; ++slot) list[slot] = "extra-" + std::to_string(slot);
    screen.OnConfigReceived(list);
    std::vector<std::string*> fields = screen.config_fields();
    for (size_t slot = 0; slot < kRemoteConfigSlots; ++slot) EXPECT_EQ(*fields[slot], list[slot]);
    for (const Copy& c : kCopies) EXPECT_EQ(text_of(c), list[c.slot]);
    EXPECT_FALSE(logged(rt.log(), "extra-"));
}

TEST(Record, AShorterListIsNotReadAndTheGameGoesOnWithoutAds) {
    // One text short of the 26, and none at all: the list is refused whole, not read as far as it
    // goes.
    for (size_t size : {size_t(25), size_t(0)}) {
        Runtime inner(startup_options());
        StartupScene s(inner);
        s.screen.OnConfigReceived(answer(size));
        for (std::string* field : s.screen.config_fields()) EXPECT_EQ(*field, "") << size;
        std::vector<std::string> changed;
        // An untouched field still ends in the starting text kBefore, so what remains is exactly
        // what the start without ads wrote.
        for (const std::string& text : manager_texts(s))
            if (!text.ends_with("=" + kBefore)) changed.push_back(text);
        // The record changed nothing; the start without ads switched the hub's ads off.
        EXPECT_THAT(changed, ::testing::UnorderedElementsAre("AdManager.PreLoad=true", "AdManager.AdsPerameter=off",
                                                             "GoogleAdsManager.Check=false"))
            << size;
        EXPECT_EQ(s.hub.timer, 99);
        EXPECT_EQ(log_lines(inner.log(), "LoadingScene: "),
                  (std::vector<std::string>{"LoadingScene: the remote configuration has " + std::to_string(size) +
                                                " of 26 texts: not read",
                                            "LoadingScene: starting the game without ads: no usable remote configuration"}));
        // A full answer after that comes too late.
        s.screen.OnConfigReceived(answer());
        // The start without ads is final for this screen: even a usable record no longer reaches
        // its fields.
        EXPECT_EQ(s.screen.IronAds, "");
        EXPECT_TRUE(logged(inner.log(), "came after the start without ads: not read"));
    }
}

}  // namespace
}  // namespace wrapline::testing
