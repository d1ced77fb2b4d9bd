/*
 * Holds work from other threads until the main thread takes it, with one mutex over all the state.
 * Plain posts are taken as a batch. A ticket is opened, answered from any thread, listed by
 * due_answers() and removed by take_answer(); wait_for_due() can block beforehand until the due
 * answers are in. Closing empties both stores and makes later work fall away.
 */
#include "engine/core/main_thread_inbox.h"

#include <algorithm>

namespace wrapline {

namespace {
// Frame times add up 1/60 at a time; a due time must not slip a frame on rounding.
constexpr double kDueSlack = 1e-6;
}  // namespace

// Work is destroyed outside the lock throughout: its captures may post again.

void MainThreadInbox::post(Work work) {
    // Declared before the lock: locals are destroyed in reverse order, so the mutex is released
    // before the work goes.
    Work dropped;
    std::lock_guard lock(mutex_);
    if (closed_)
        dropped = std::move(work);
    else
        posted_.push_back(std::move(work));
}

void MainThreadInbox::answer(uint64_t ticket, Work work) {
    Work dropped;
    {
        std::lock_guard lock(mutex_);
        auto it = tickets_.find(ticket);
        if (closed_ || it == tickets_.end() || it->second.answered) {
            dropped = std::move(work);
            return;
        }
        it->second.answer = std::move(work);
        it->second.answered = true;
    }
    // Notified after unlocking, so the woken main thread doesn't run straight into a held mutex.
    answered_.notify_all();
}

uint64_t MainThreadInbox::open_ticket(double due, int64_t request_frame, std::string what) {
    std::lock_guard lock(mutex_);
    // A closed inbox still hands out a number, but no ticket is stored, so its answer is dropped
    // like that of a cancelled one.
    const uint64_t id = next_ticket_++;
    if (!closed_) tickets_.emplace(id, Ticket{due, request_frame, std::move(what), {}, false});
    return id;
}

void MainThreadInbox::cancel(uint64_t ticket) {
    Work dropped;
    std::lock_guard lock(mutex_);
    auto it = tickets_.find(ticket);
    if (it == tickets_.end()) return;
    dropped = std::move(it->second.answer);
    tickets_.erase(it);
}

// Requested in frame 10 and due at 0.5, a ticket is not due in frame 10 whatever the time, but is
// due in frame 11 at 0.4999995.
bool MainThreadInbox::is_due(const Ticket& t, double now, int64_t frame) {
    return frame > t.request_frame && now + kDueSlack >= t.due;
}

std::vector<std::string> MainThreadInbox::wait_for_due(double now, int64_t frame, WallTime until) {
    auto all_in = [&] {
        for (const auto& [id, t] : tickets_)
            if (!t.answered && is_due(t, now, frame)) return false;
        return true;
    };
    std::vector<std::string> given_up;
    std::unique_lock lock(mutex_);
    // The predicate runs with the mutex held and ignores tickets that are not yet due. False means
    // the time ran out with a due answer still absent; with no such ticket it returns at once.
    if (answered_.wait_until(lock, until, all_in)) return given_up;
    for (auto it = tickets_.begin(); it != tickets_.end();) {
        if (!it->second.answered && is_due(it->second, now, frame)) {
            given_up.push_back(std::move(it->second.what));
            // An unanswered ticket holds no work, so erasing it under the lock runs no captured
            // destructors. A late answer finds no ticket and is dropped.
            it = tickets_.erase(it);
        } else {
            ++it;
        }
    }
    return given_up;
}

// Returns ids and leaves the work in place, so an answer that runs first can still cancel a later
// one; take_answer() then gives empty work for it.
std::vector<uint64_t> MainThreadInbox::due_answers(double now, int64_t frame) const {
    std::vector<std::pair<double, uint64_t>> due;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, t] : tickets_)
            if (t.answered && is_due(t, now, frame)) due.emplace_back(t.due, id);
    }
    // Listed in request order; a stable sort keeps it among equal due times.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint64_t> ids;
    ids.reserve(due.size());
    for (const auto& d : due) ids.push_back(d.second);
    return ids;
}

MainThreadInbox::Work MainThreadInbox::take_answer(uint64_t ticket) {
    std::lock_guard lock(mutex_);
    auto it = tickets_.find(ticket);
    if (it == tickets_.end()) return {};
    Work work = std::move(it->second.answer);
    tickets_.erase(it);
    return work;
}

std::vector<MainThreadInbox::Work> MainThreadInbox::take_posted() {
    std::vector<Work> posted;
    std::lock_guard lock(mutex_);
    // Work posted while this batch runs lands in the emptied list and waits for the next call.
    posted.swap(posted_);
    return posted;
}

void MainThreadInbox::close() {
    std::vector<Work> posted;
    std::map<uint64_t, Ticket> tickets;
    std::lock_guard lock(mutex_);
    // Set under the same lock as the swaps, so no post can slip in between and stay behind.
    closed_ = true;
    posted.swap(posted_);
    tickets.swap(tickets_);
}

bool MainThreadInbox::empty() const {
    std::lock_guard lock(mutex_);
    return posted_.empty() && tickets_.empty();
}

}  // namespace wrapline
