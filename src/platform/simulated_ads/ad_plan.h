#pragma once
// How the simulated ad networks answer load requests: a scenario's `ads`
// lines (a queue per key; the last entry stays in force), or, in play, odds
// per key (a fill after a short delay, now and then a no-fill).

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "platform/simulated_ads/ad_key.h"

namespace wrapline {

// The answer to one load request.
struct AdAnswer {
    enum class Kind { Fill, Fail, None };
    Kind kind = Kind::Fill;
    double seconds = 0;  // Fill: the ad loads this long after the request
    int code = 0;        // Fail: the error code reported
    int times = 1;       // Fail: `xN`, how many requests this entry answers
    friend bool operator==(const AdAnswer&, const AdAnswer&) = default;
};

// What play expects of a key: a fill this long after the request, or, with
// the given chance, a no-fill.
struct AdOdds {
    double fill_seconds = 1;
    double no_fill_chance = 0;
    friend bool operator==(const AdOdds&, const AdOdds&) = default;
};

class AdPlan {
public:
    // Answers nothing, ever.
    AdPlan() = default;
    // Per key, in order; a key with no entries never answers.
    static AdPlan scripted(std::map<AdKey, std::vector<AdAnswer>> entries);
    // Every key by its own odds, or by `fallback`; the no-fills come from a
    // generator of their own, so a seed repeats them.
    static AdPlan by_odds(AdOdds fallback, std::map<AdKey, AdOdds> per_key, uint64_t seed);

    // The answer to the next request of `key`.
    AdAnswer next(AdKey key);

    // Hears every answer given, as it is given (a recording writes them down).
    using Observer = std::function<void(AdKey, const AdAnswer&)>;
    void set_observer(Observer observer) { observer_ = std::move(observer); }

private:
    struct Queue {
        std::vector<AdAnswer> entries;
        size_t at = 0;    // the entry in force
        int used = 0;     // requests it has answered
    };
    AdAnswer pick(AdKey key);
    AdAnswer next_scripted(Queue& queue);
    AdAnswer next_by_odds(const AdOdds& odds, AdNetwork network);

    bool by_odds_ = false;
    std::map<AdKey, Queue> queues_;
    AdOdds fallback_;
    std::map<AdKey, AdOdds> odds_;
    std::mt19937_64 random_;
    Observer observer_;
};

}  // namespace wrapline
