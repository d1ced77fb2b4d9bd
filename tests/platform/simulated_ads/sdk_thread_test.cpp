#include "platform/simulated_ads/sdk_thread.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sim_ads_fixture.h"

namespace wrapline::testing {
namespace {

// This process's threads, as the system counts them.
long thread_count() {
    long n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(SdkThreadTest, MakesNoThreadUntilItsFirstAnswer) {
    Runtime rt(sim_ads_options());
    const long before = thread_count();
    SdkThread sdk(rt);
    EXPECT_EQ(thread_count(), before);
    bool answered = false;
    sdk.answer(0, "first answer", [&answered] { answered = true; });
    EXPECT_EQ(thread_count(), before + 1);
    rt.frame();
    EXPECT_TRUE(answered);
}

TEST(SdkThreadTest, EndsCleanlyWithoutEverAnswering) {
    Runtime rt(sim_ads_options());
    { SdkThread sdk(rt); }
    rt.frame();  // no ticket left open holds the frame up
}

}  // namespace
}  // namespace wrapline::testing
