#pragma once
// What the main thread shares with the threads that hand work to it: plain
// posts and the tickets of answers in flight. The main-thread queue owns it;
// posters and tickets hold it weakly, so once the runtime has ended their work
// is dropped instead of reaching freed memory.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace wrapline {

class MainThreadInbox {
public:
    using Work = std::function<void()>;
    using WallTime = std::chrono::steady_clock::time_point;

    // Any thread. Dropped once closed.
    void post(Work work);
    // Any thread: the one answer of a ticket; dropped when the ticket is gone
    // (run, cancelled, given up) or already answered.
    void answer(uint64_t ticket, Work work);

    // Main thread: a ticket whose answer may run from the first frame after
    // `request_frame` whose game time reaches `due`.
    uint64_t open_ticket(double due, int64_t request_frame, std::string what);
    void cancel(uint64_t ticket);
    // Main thread: waits until every ticket due at (now, frame) has its answer
    // or `until` has passed; the tickets still unanswered are removed and their
    // names returned.
    std::vector<std::string> wait_for_due(double now, int64_t frame, WallTime until);
    // Main thread: the answered tickets due at (now, frame), by due time then
    // request order.
    std::vector<uint64_t> due_answers(double now, int64_t frame) const;
    // Main thread: a ticket's answer, taken out; empty when it was cancelled
    // meanwhile.
    Work take_answer(uint64_t ticket);
    // Main thread: the plain posts so far, in arrival order.
    std::vector<Work> take_posted();
    // Drops everything held and everything that comes later.
    void close();
    bool empty() const;

private:
    struct Ticket {
        double due = 0;
        int64_t request_frame = 0;
        std::string what;
        Work answer;
        bool answered = false;
    };
    static bool is_due(const Ticket& t, double now, int64_t frame);

    mutable std::mutex mutex_;
    std::condition_variable answered_;
    bool closed_ = false;
    std::vector<Work> posted_;
    std::map<uint64_t, Ticket> tickets_;  // ids grow, so this is request order
    uint64_t next_ticket_ = 1;
};

}  // namespace wrapline
