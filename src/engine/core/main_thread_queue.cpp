#include "engine/core/main_thread_queue.h"

namespace wrapline {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(work));
}

void MainThreadQueue::run_all() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queued_);
    }
    for (auto& work : batch) work();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queued_.empty();
}

}  // namespace wrapline
