#pragma once
// The ticket of one answer in flight from another thread (a plugin's reply, an
// HTTP completion, an SDK event). The answer runs at step 1 of the first frame
// whose game time reaches the request time plus the delay, never in the frame
// of the request. In virtual time that frame waits for the answer; with the
// real clock it runs in the first frame after it came in.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/main_thread_inbox.h"

namespace wrapline {

class HandOver {
public:
    // No ticket: posting drops the work.
    HandOver() = default;

    // Any thread, at most once; a second answer, or one after the ticket was
    // cancelled, given up or its runtime ended, is dropped.
    void post(std::function<void()> work) const;
    // Main thread: the answer will never run (an SDK that never answers, a
    // component that ended).
    void cancel() const;

private:
    friend class MainThreadQueue;
    HandOver(std::weak_ptr<MainThreadInbox> inbox, uint64_t id) : inbox_(std::move(inbox)), id_(id) {}

    std::weak_ptr<MainThreadInbox> inbox_;
    uint64_t id_ = 0;
};

}  // namespace wrapline
