#pragma once
// Work other threads hand to the main thread; run at the start of a frame,
// in arrival order.

#include <functional>
#include <mutex>
#include <vector>

namespace wrapline {

class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs what was queued before the call; work posted meanwhile waits.
    void run_all();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace wrapline
