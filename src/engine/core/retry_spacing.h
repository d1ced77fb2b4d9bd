#pragma once
// Spacing of retries after failures, in game time: the first retry waits 1 s,
// each failure after it doubles the wait up to 60 s, and a success starts
// again from nothing. A phone that keeps failing must not ask a server every
// frame.

#include <algorithm>
#include <cstdio>
#include <string>

namespace wrapline {

class RetrySpacing {
public:
    static constexpr double kFirstWait = 1;
    static constexpr double kLongestWait = 60;

    // One more failure at game time `now`; gives the wait before the retry.
    double failed(double now) {
        wait_ = wait_ <= 0 ? kFirstWait : std::min(wait_ * 2, kLongestWait);
        next_try_ = now + wait_;
        return wait_;
    }
    void succeeded() {
        wait_ = 0;
        next_try_ = 0;
    }
    // Seconds from `now` until a retry may go; 0 when it may go now.
    double wait_from(double now) const { return std::max(0.0, next_try_ - now); }
    // The wait the last failure set; 0 after a success.
    double last_wait() const { return wait_; }
    // "retry in 4 s": the last wait for a log line.
    std::string retry_text() const {
        char text[48];
        std::snprintf(text, sizeof text, "retry in %g s", wait_);
        return text;
    }

private:
    double wait_ = 0;
    double next_try_ = 0;
};

}  // namespace wrapline
