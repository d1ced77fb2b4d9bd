/*
 * Answers ad load requests from per-key scripted queues or from seeded odds. next() is the one
 * entry: pick() follows the mode set by the factory that built the plan, then the observer hears
 * the answer before it is returned.
 */
#include "platform/simulated_ads/ad_plan.h"

#include "platform/simulated_ads/ad_errors.h"

namespace wrapline {

AdPlan AdPlan::scripted(std::map<AdKey, std::vector<AdAnswer>> entries) {
    AdPlan plan;
    // Empty lists are dropped because next_scripted indexes the entry in force without a size
    // check.
    for (auto& [key, list] : entries)
        if (!list.empty()) plan.queues_[key].entries = std::move(list);
    return plan;
}

AdPlan AdPlan::by_odds(AdOdds fallback, std::map<AdKey, AdOdds> per_key, uint64_t seed) {
    AdPlan plan;
    plan.by_odds_ = true;
    plan.fallback_ = fallback;
    plan.odds_ = std::move(per_key);
    plan.random_.seed(seed);
    return plan;
}

AdAnswer AdPlan::next(AdKey key) {
    AdAnswer answer = pick(key);
    if (observer_) observer_(key, answer);
    return answer;
}

AdAnswer AdPlan::pick(AdKey key) {
    if (by_odds_) {
        auto it = odds_.find(key);
        return next_by_odds(it == odds_.end() ? fallback_ : it->second, key.network);
    }
    auto it = queues_.find(key);
    if (it == queues_.end()) return AdAnswer{AdAnswer::Kind::None};
    return next_scripted(it->second);
}

AdAnswer AdPlan::next_scripted(Queue& queue) {
    AdAnswer answer = queue.entries[queue.at];
    const bool last = queue.at + 1 == queue.entries.size();
    // With entries of times 2 then 1, requests one and two get the first entry; used reaches 2 and
    // at moves to 1, where it stays.
    if (!last && ++queue.used >= answer.times) {
        ++queue.at;
        queue.used = 0;
    }
    return answer;
}

AdAnswer AdPlan::next_by_odds(const AdOdds& odds, AdNetwork network) {
    // 53 random bits as a number in [0, 1): the same on every standard library.
    const double roll = double(random_() >> 11) * 0x1.0p-53;
    if (roll < odds.no_fill_chance) return AdAnswer{AdAnswer::Kind::Fail, 0, no_fill_code(network)};
    return AdAnswer{AdAnswer::Kind::Fill, odds.fill_seconds};
}

}  // namespace wrapline
