// The answers of the simulated ad networks: a scenario's queue per key, and
// play's odds.
#include "platform/simulated_ads/ad_plan.h"

#include <gtest/gtest.h>

namespace wrapline {
namespace {

using K = AdAnswer::Kind;
const AdKey kInter{AdNetwork::Google1, AdFormat::Interstitial};
const AdKey kBanner{AdNetwork::Google1, AdFormat::Banner};

AdAnswer fill(double s) { return {K::Fill, s}; }
// The zero is the delay, so a scripted failure is due at once. `times` is how many requests the
// line answers before the queue moves on.
AdAnswer fail(int code, int times = 1) { return {K::Fail, 0, code, times}; }
AdAnswer none() { return {K::None}; }

// Each case loads one queue and asks it more often than its lines strictly cover, to show which
// line stays. With fail(3, 2) then fill(0.5), requests 1 and 2 fail, request 3 moves on to the
// fill, and requests 4 and 5 repeat it. An answer is expected to carry its line's full count each
// time, not the number left.
TEST(AdPlan, ScriptedEntriesQueueUpAndTheLastStaysInForce) {
    struct Case {
        const char* what;
        std::vector<AdAnswer> lines;
        std::vector<AdAnswer> answers;  // to the requests in turn
    } cases[] = {
        {"xN answers N requests, then the next line", {fail(3, 2), fill(0.5)},
         {fail(3, 2), fail(3, 2), fill(0.5), fill(0.5), fill(0.5)}},
        {"one line answers every request", {fill(1)}, {fill(1), fill(1), fill(1)}},
        {"a last fail keeps failing past its count", {fill(0.2), fail(2, 2)},
         {fill(0.2), fail(2, 2), fail(2, 2), fail(2, 2), fail(2, 2)}},
        {"none as the last line never answers again", {fill(0.2), fail(3), none()},
         {fill(0.2), fail(3), none(), none()}},
        {"fill and none take one request each", {none(), fill(0.1)}, {none(), fill(0.1), fill(0.1)}},
    };
    for (const Case& c : cases) {
        AdPlan plan = AdPlan::scripted({{kInter, c.lines}});
        // Calls to next() use the queue up, so the answers must be compared in order and on the
        // same plan. The message counts requests from 1.
        for (size_t i = 0; i < c.answers.size(); ++i) EXPECT_EQ(plan.next(kInter), c.answers[i]) << c.what << ", request " << i + 1;
    }
}

TEST(AdPlan, KeysKeepTheirOwnQueuesAndAKeyNoLineNamesNeverAnswers) {
    AdPlan plan = AdPlan::scripted({{kInter, {fail(3), fill(0.5)}}, {kBanner, {fill(2)}}});
    EXPECT_EQ(plan.next(kBanner), fill(2));
    EXPECT_EQ(plan.next(kInter), fail(3));  // the banner's request did not use it up
    EXPECT_EQ(plan.next(kInter), fill(0.5));
    // A key absent from the script gets None rather than a failure, and so does each key of a
    // default-built plan.
    EXPECT_EQ(plan.next({AdNetwork::Google2, AdFormat::Interstitial}), none());
    EXPECT_EQ(AdPlan().next(kInter), none());
}

TEST(AdPlan, OddsFillAfterTheirDelayAndNowAndThenFindNoAd) {
    // The pair is the fill delay in seconds and the chance of no fill. A chance of 0 must never
    // fail and a chance of 1 must fail at the first request, whatever the seed.
    AdPlan always = AdPlan::by_odds({1.5, 0}, {}, 7);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(always.next(kInter), fill(1.5));

    // A no-fill reports each network's own code.
    AdPlan never = AdPlan::by_odds({1.5, 1}, {}, 7);
    EXPECT_EQ(never.next(kInter), fail(3));
    EXPECT_EQ(never.next({AdNetwork::Mediation, AdFormat::Rewarded}), fail(509));

    // About 2000 * 0.25 = 500 no-fills are expected, with a standard deviation near 19, so the
    // bounds lie some five deviations away. The fixed seed makes the count the same on each run.
    AdPlan some = AdPlan::by_odds({1, 0.25}, {}, 7);
    int no_fills = 0;
    for (int i = 0; i < 2000; ++i) no_fills += some.next(kInter).kind == K::Fail;
    EXPECT_GT(no_fills, 400);
    EXPECT_LT(no_fills, 600);
}

TEST(AdPlan, OddsOfOneKeyOverrideTheFallbackAndASeedRepeatsTheRun) {
    AdPlan plan = AdPlan::by_odds({1, 0}, {{kBanner, {0.25, 0}}}, 3);
    EXPECT_EQ(plan.next(kBanner), fill(0.25));
    EXPECT_EQ(plan.next(kInter), fill(1));

    // Builds a fresh plan per call, so equal seeds must give equal sequences from the start. At
    // even odds, two unrelated runs of 40 answers would agree about once in 2^40, which makes the
    // comparison of seeds 11 and 12 meaningful.
    auto run = [](uint64_t seed) {
        AdPlan p = AdPlan::by_odds({1, 0.5}, {}, seed);
        std::vector<AdAnswer> out;
        for (int i = 0; i < 40; ++i) out.push_back(p.next(kInter));
        return out;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

}  // namespace
}  // namespace wrapline
