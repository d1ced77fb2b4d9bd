// The browser's single thread: a simulated SDK answers through the same
// hand-over ticket, posted at once from the main thread; the ticket still
// holds the answer until the frame its delay fixes.
#include "platform/simulated_ads/sdk_thread.h"

namespace wrapline {

SdkThread::SdkThread(Context& context) : context_(context) {}

SdkThread::~SdkThread() {
    stopping_ = true;
    *alive_ = false;
}

void SdkThread::answer(double delay, std::string what, std::function<void()> work) {
    if (stopping_) return;
    HandOver ticket = context_.main_thread().expect(delay, std::move(what));
    ticket.post([alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
        auto flag = alive.lock();
        if (flag && *flag) work();
    });
}

void SdkThread::loop() {}

}  // namespace wrapline
