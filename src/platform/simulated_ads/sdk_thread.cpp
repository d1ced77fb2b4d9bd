#include "platform/simulated_ads/sdk_thread.h"

namespace wrapline {

SdkThread::SdkThread(Context& context) : context_(context) {}

SdkThread::~SdkThread() {
    std::deque<Job> unsent;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        unsent.swap(jobs_);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // A ticket left open would hold up the frames that wait for it.
    for (Job& job : unsent) job.ticket.cancel();
}

void SdkThread::answer(double delay, std::string what, std::function<void()> work) {
    Job job{context_.main_thread().expect(delay, std::move(what)),
            [alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
                if (alive.lock()) work();
            }};
    // Started by the first answer: most sessions never ask one.
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SdkThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Posting happens without the lock, so answer() can queue meanwhile.
        lock.unlock();
        job.ticket.post(std::move(job.work));
        lock.lock();
    }
}

}  // namespace wrapline
