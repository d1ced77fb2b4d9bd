#pragma once
// Work other threads hand to the main thread, run at step 1 of a frame: plain
// posts in arrival order, and the answers of tickets (`expect`) at the game
// time their request fixed. In one frame the due answers run first, by due time
// then request order, and then the plain posts in arrival order.
//
// The queue lives with its runtime. Threads that may outlive it hold a
// `poster()` or a ticket instead of the queue: once the runtime has ended what
// they post is dropped.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_time.h"
#include "engine/core/hand_over.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_inbox.h"
#include "engine/core/main_thread_poster.h"

namespace wrapline {

class MainThreadQueue {
public:
    MainThreadQueue(const GameTime& time, Log& log);
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread while the runtime lives: runs at step 1 of the next frame.
    void post(std::function<void()> work);
    // Main thread: a handle for a thread that may outlive the runtime.
    MainThreadPoster poster() const;
    // Main thread: a thread will answer once; the answer runs no earlier than
    // `delay_seconds` of game time from now, and never this frame. `what`
    // names the request in the line logged if the answer never comes.
    HandOver expect(double delay_seconds, std::string what = {});

    // How long a virtual-clock frame waits for a due answer before giving up
    // on it (wall seconds).
    void set_answer_wait_limit(double wall_seconds) { wait_limit_seconds_ = wall_seconds; }
    double answer_wait_limit() const { return wait_limit_seconds_; }

    // Step 1, virtual clock only: waits for the answers due this frame, so the
    // timeline never depends on the machine's speed. A ticket still unanswered
    // at the limit is logged as an error and dropped.
    void wait_for_due_answers();
    // Step 1: runs the due answers, then the plain posts that came before the
    // call; work posted meanwhile waits for the next frame.
    void run_due();

    // Nothing posted and no ticket open.
    bool empty() const;

private:
    const GameTime& time_;
    Log& log_;
    std::shared_ptr<MainThreadInbox> inbox_;
    double wait_limit_seconds_ = 10;
};

}  // namespace wrapline
