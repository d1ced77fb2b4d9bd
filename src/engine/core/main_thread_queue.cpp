#include "engine/core/main_thread_queue.h"

#include <chrono>
#include <cstdio>

namespace wrapline {

MainThreadQueue::MainThreadQueue(const GameTime& time, Log& log)
    : time_(time), log_(log), inbox_(std::make_shared<MainThreadInbox>()) {}

// A thread that locked the inbox just now still finds it, closed.
MainThreadQueue::~MainThreadQueue() { inbox_->close(); }

void MainThreadQueue::post(std::function<void()> work) { inbox_->post(std::move(work)); }

MainThreadPoster MainThreadQueue::poster() const { return MainThreadPoster(inbox_); }

HandOver MainThreadQueue::expect(double delay_seconds, std::string what) {
    // A negative or NaN delay means "as soon as possible".
    if (!(delay_seconds > 0)) delay_seconds = 0;
    const uint64_t id = inbox_->open_ticket(time_.time + delay_seconds, time_.frame, std::move(what));
    return HandOver(inbox_, id);
}

void MainThreadQueue::wait_for_due_answers() {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(wait_limit_seconds_));
    for (const std::string& what : inbox_->wait_for_due(time_.time, time_.frame, until)) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", wait_limit_seconds_);
        log_.error("main thread: no answer to " + (what.empty() ? std::string("a hand-over") : "\"" + what + "\"") +
                   " within " + limit + " s of waiting; a late answer will be dropped");
    }
}

void MainThreadQueue::run_due() {
    std::vector<MainThreadInbox::Work> posted = inbox_->take_posted();
    // One answer at a time: an earlier one may cancel a later one's ticket.
    for (uint64_t ticket : inbox_->due_answers(time_.time, time_.frame))
        if (MainThreadInbox::Work answer = inbox_->take_answer(ticket)) answer();
    for (auto& work : posted) work();
}

bool MainThreadQueue::empty() const { return inbox_->empty(); }

}  // namespace wrapline
