#pragma once
// A thread's way to hand work to the main thread: copy it freely, keep it as
// long as the thread lives. Work posted after its runtime has ended is dropped;
// it never reaches a later runtime.

#include <functional>
#include <memory>

#include "engine/core/main_thread_inbox.h"

namespace wrapline {

class MainThreadPoster {
public:
    // Posts nowhere (a member not yet wired).
    MainThreadPoster() = default;

    // Any thread: runs at step 1 of the next frame, in arrival order.
    void post(std::function<void()> work) const;

private:
    friend class MainThreadQueue;
    explicit MainThreadPoster(std::weak_ptr<MainThreadInbox> inbox) : inbox_(std::move(inbox)) {}

    std::weak_ptr<MainThreadInbox> inbox_;
};

}  // namespace wrapline
