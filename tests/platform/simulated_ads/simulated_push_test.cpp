// The simulated push SDK starts once; a second start is ignored and logged.
#include "platform/simulated_ads/simulated_push.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

// Keeps only the text of each line, so the comparisons below do not depend on anything else a
// LogLine holds.
std::vector<std::string> texts(const Log& log) {
    std::vector<std::string> out;
    for (const LogLine& line : log.lines()) out.push_back(line.text);
    return out;
}

TEST(PushSim, StartsOnceWithTheFirstAppId) {
    Log log;
    SimulatedPushSdk push(log);
    push.initialize("0f8fad5b-d9cb-469f-a165-70867728950e");
    push.initialize("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    EXPECT_TRUE(push.started());
    // The second id differs from the first, which makes an overwrite by the ignored call visible.
    EXPECT_EQ(push.app_id(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(texts(log), (std::vector<std::string>{"[push] started", "[push] start ignored: already started"}));
}

TEST(PushSim, AnAppIdThatIsNotAGuidIsSaidOnce) {
    Log log;
    SimulatedPushSdk push(log);
    push.initialize("not-a-guid");
    // A malformed id is reported but does not prevent the start; the complaint is the last line
    // logged.
    EXPECT_TRUE(push.started());
    EXPECT_EQ(texts(log).back(), "[push] the app id is not a 36-character GUID");
}

TEST(PushSim, AGuidIsEightFourFourFourTwelveHexDigits) {
    EXPECT_TRUE(looks_like_guid("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    // One broken rule each: empty, 35 characters, a letter where a hyphen belongs, a digit beyond
    // f, and a missing hyphen with the length still 36.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bxd9cb-469f-a165-70867728950e",
                            "0f8fad5b-d9cb-469f-a165-70867728950g", "0f8fad5b-d9cb-469f-a16570867728950e0"})
        EXPECT_FALSE(looks_like_guid(bad)) << bad;
}

}  // namespace
}  // namespace wrapline
