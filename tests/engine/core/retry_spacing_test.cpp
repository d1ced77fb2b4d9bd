// Spacing of retries: 1 s, doubling to 60 s, and nothing after a success.
#include "engine/core/retry_spacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace wrapline {
namespace {

TEST(RetrySpacing, WaitsDoubleFromASecondUpToAMinuteAndASuccessStartsAgain) {
    RetrySpacing spacing;
    EXPECT_EQ(spacing.wait_from(5), 0);  // nothing failed yet: at once
    std::vector<double> waits;
    double now = 100;
    for (int i = 0; i < 9; ++i) {
        waits.push_back(spacing.failed(now));
        EXPECT_DOUBLE_EQ(spacing.wait_from(now + 0.25), waits.back() - 0.25);
        now += waits.back();
        EXPECT_EQ(spacing.wait_from(now), 0);
    }
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
    EXPECT_EQ(spacing.retry_text(), "retry in 60 s");
    spacing.succeeded();
    EXPECT_EQ(spacing.wait_from(now), 0);
    EXPECT_EQ(spacing.failed(now), 1);
}

}  // namespace
}  // namespace wrapline
