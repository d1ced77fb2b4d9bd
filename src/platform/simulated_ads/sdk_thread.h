#pragma once
// The thread a simulated SDK answers from, as a phone's SDK calls back from a
// thread of its own. Every answer goes through a main-thread hand-over ticket
// opened when it is asked for, so it runs at step 1 of the frame its delay
// fixes: on the virtual clock that frame waits for this thread, and a
// scenario's timeline stays exact.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/context.h"

namespace wrapline {

class SdkThread {
public:
    explicit SdkThread(Context& context);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Main thread: `work` runs on the main thread `delay` seconds of game time
    // from now, never in this frame. `what` names it if it is ever overdue.
    // Work still on its way when this thread ends is dropped.
    void answer(double delay, std::string what, std::function<void()> work);

private:
    struct Job {
        HandOver ticket;
        std::function<void()> work;
    };
    void loop();

    Context& context_;
    // Answers check it on the main thread: once this thread ends they do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // from the first answer on
};

}  // namespace wrapline
