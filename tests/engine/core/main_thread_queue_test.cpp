/*
 * Checks how work from other threads reaches the main thread, either as a plain post or as the
 * answer to a ticket. A ticket is taken on the main thread with a delay that fixes the frame in
 * which its answer runs. With the test clock, a due frame waits for a missing answer up to a
 * limit; with the real clock it does not wait. Cancelled, repeated and late answers are dropped,
 * and so is work for a runtime that has ended.
 */
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;
using Ran = std::vector<std::string>;

std::vector<LogLine> errors(Runtime& rt) {
    std::vector<LogLine> out;
    for (const LogLine& line : rt.log().lines())
        if (line.level == LogLevel::Error) out.push_back(line);
    return out;
}

// Answers from a real thread, then waits for it.
void answer_from_thread(const HandOver& ticket, Ran& ran, std::string label) {
    // The temporary thread joins when it is destroyed at the end of this statement, so the answer
    // is already posted on return. The label is copied because the posted work runs later, in a
    // frame.
    std::jthread([&ticket, &ran, label] { ticket.post([&ran, label] { ran.push_back(label); }); });
}

// The rows fit 60 frames to a second: 0.5 s is 30 frames, so a request made after frame 10 runs in
// frame 40. With no delay, a request made after frame 5 runs in frame 6.
struct Delivery {
    const char* name;
    int request_after_frames;
    double delay;
    int thread_sleep_ms;
    int64_t runs_in_frame;
};

// Makes googletest print the row's name instead of its raw bytes.
void PrintTo(const Delivery& d, std::ostream* os) { *os << d.name; }

class HandOverTiming : public ::testing::TestWithParam<Delivery> {};

TEST_P(HandOverTiming, AnswerRunsInTheFrameItsDelayFixesWhateverTheThreadsSpeed) {
    const Delivery& d = GetParam();
    Runtime rt(test_options());
    rt.run_frames(d.request_after_frames);
    HandOver ticket = rt.main_thread().expect(d.delay);
    std::vector<int64_t> ran_in;
    // The thread works on its own copy of the ticket, which still answers the same request.
    std::jthread answerer([ticket, &ran_in, &rt, ms = d.thread_sleep_ms] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ticket.post([&ran_in, &rt] { ran_in.push_back(rt.time().frame); });
    });
    // Empty frames take far less than the slow thread's sleep: the due frame
    // has to wait for it.
    rt.run_frames(int(d.runs_in_frame) - d.request_after_frames + 5);
    EXPECT_EQ(ran_in, std::vector<int64_t>{d.runs_in_frame});
    EXPECT_TRUE(errors(rt).empty());
}

INSTANTIATE_TEST_SUITE_P(
    HandOver, HandOverTiming,
    ::testing::Values(Delivery{"FastThread", 0, 0.5, 0, 30}, Delivery{"SlowThread", 0, 0.5, 50, 30},
                      Delivery{"RequestedInFrame10", 10, 0.5, 50, 40},
                      Delivery{"NoDelayMeansTheNextFrame", 5, 0.0, 30, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandOver, NeverRunsInTheFrameOfItsRequest) {
    Runtime rt(test_options());
    std::vector<int64_t> ran_in;
    // Asked and answered at once during step 1 of frame 1.
    rt.main_thread().post([&] {
        // The request and its answer both happen while frame 1 is running its posts, so an answer
        // without delay could be due at once; it still has to wait for frame 2.
        HandOver ticket = rt.main_thread().expect(0);
        ticket.post([&] { ran_in.push_back(rt.time().frame); });
    });
    rt.run_frames(3);
    EXPECT_EQ(ran_in, std::vector<int64_t>{2});
}

TEST(HandOver, AFramesAnswersRunByDueTimeThenRequestOrderThenThePlainPosts) {
    Runtime rt(test_options());
    MainThreadQueue& queue = rt.main_thread();
    Ran ran;
    // Builds a closure that writes the label down when it is run, so the list shows the order of
    // running, not of posting.
    auto record = [&ran](std::string label) { return [&ran, label] { ran.push_back(label); }; };
    // All three fall due within frame 1.
    HandOver later = queue.expect(0.01), first = queue.expect(0.005), second = queue.expect(0.005);
    std::jthread([&] {
        // The answers are posted in nearly the reverse of the expected order, so the order of
        // arrival cannot be what decides.
        queue.post(record("post 1"));
        later.post(record("later"));
        second.post(record("second"));
        first.post(record("first"));
        queue.post(record("post 2"));
    }).join();
    rt.frame();
    // "first" and "second" share the due time 0.005 and keep their request order, and "later"
    // follows at 0.01. The posts come last although "post 1" arrived before everything else.
    EXPECT_EQ(ran, (Ran{"first", "second", "later", "post 1", "post 2"}));
}

// One way to use a ticket, with what should have run at the end. The plain function pointer takes
// only lambdas without captures, so all they need comes in as arguments.
struct Drop {
    const char* name;
    void (*play)(const HandOver& ticket, Ran& ran);
    Ran runs;
};

void PrintTo(const Drop& d, std::ostream* os) { *os << d.name; }

class HandOverDrops : public ::testing::TestWithParam<Drop> {};

TEST_P(HandOverDrops, DroppedAnswersNeverRunAndTheFrameDoesNotWaitForThem) {
    Runtime rt(test_options());
    // If a frame did wait for a dropped answer, it would give up at this limit and log an error,
    // which the check below would catch.
    rt.main_thread().set_answer_wait_limit(0.2);
    HandOver ticket = rt.main_thread().expect(0.1);
    Ran ran;
    GetParam().play(ticket, ran);
    // The ticket is due after 0.1 s, which is frame 6, so ten frames go well past it.
    rt.run_frames(10);
    EXPECT_EQ(ran, GetParam().runs);
    EXPECT_TRUE(errors(rt).empty());
    // A dropped ticket must not leave anything behind in the queue.
    EXPECT_TRUE(rt.main_thread().empty());
}

INSTANTIATE_TEST_SUITE_P(
    HandOver, HandOverDrops,
    ::testing::Values(Drop{"CancelledBeforeItsAnswer",
                           [](const HandOver& t, Ran& ran) {
                               t.cancel();
                               answer_from_thread(t, ran, "late answer");
                           },
                           {}},
                      Drop{"CancelledAfterItsAnswer",
                           [](const HandOver& t, Ran& ran) {
                               answer_from_thread(t, ran, "early answer");
                               // The helper has joined its thread, so the answer is already
                               // waiting when the cancel comes.
                               t.cancel();
                           },
                           {}},
                      Drop{"AnsweredTwice",
                           [](const HandOver& t, Ran& ran) {
                               answer_from_thread(t, ran, "first");
                               // The first answer uses the ticket up, and a second one is ignored
                               // without an error.
                               answer_from_thread(t, ran, "second");
                           },
                           {"first"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandOver, AnAnswerCancelledByAnEarlierOneOfTheSameFrameIsDropped) {
    Runtime rt(test_options());
    Ran ran;
    HandOver first = rt.main_thread().expect(0), second = rt.main_thread().expect(0);
    first.post([&] {
        ran.push_back("first");
        // Both answers are already in and due in the same frame, so the cancel has to count even
        // after that frame has begun running its answers.
        second.cancel();  // its component ended
    });
    second.post([&] { ran.push_back("second"); });
    rt.run_frames(2);
    EXPECT_EQ(ran, Ran{"first"});
}

TEST(HandOver, AnUnansweredTicketIsGivenUpAtTheWaitLimitWithAnErrorLine) {
    Runtime rt(test_options());
    // This limit is in real seconds of waiting, while the delays below are in the runtime's own
    // time.
    rt.main_thread().set_answer_wait_limit(0.05);
    HandOver named = rt.main_thread().expect(0.1, "configuration request");
    // Without a name, the error line speaks of "a hand-over".
    HandOver unnamed = rt.main_thread().expect(0.1);
    rt.run_frames(10);
    std::vector<LogLine> lines = errors(rt);
    ASSERT_EQ(lines.size(), 2u);
    // At 60 frames to a second, 0.1 s falls in frame 6, and both tickets are given up there.
    EXPECT_EQ(lines[0].frame, 6);
    EXPECT_EQ(lines[0].text,
              "main thread: no answer to \"configuration request\" within 0.05 s of waiting; a late answer will be "
              "dropped");
    EXPECT_EQ(lines[1].frame, 6);
    EXPECT_EQ(lines[1].text, "main thread: no answer to a hand-over within 0.05 s of waiting; a late answer will be dropped");

    Ran ran;
    answer_from_thread(named, ran, "late");
    answer_from_thread(unnamed, ran, "late");
    rt.run_frames(3);
    EXPECT_TRUE(ran.empty());
    // Late answers are dropped quietly: still only the two lines from before.
    EXPECT_EQ(errors(rt).size(), 2u);
}

TEST(HandOver, ARealClockFrameNeverWaitsForAnAnswer) {
    RuntimeOptions options = test_options();
    options.real_clock = true;
    Runtime rt(options);
    Ran ran;
    HandOver due_now = rt.main_thread().expect(0);
    HandOver due_in_an_hour = rt.main_thread().expect(3600);
    // Two frames pass without an answer, and the ticket stays open, since its answer is still
    // accepted afterwards.
    rt.run_frames(2);  // returns though `due_now` is due and unanswered
    EXPECT_TRUE(ran.empty());
    answer_from_thread(due_now, ran, "now");
    answer_from_thread(due_in_an_hour, ran, "in an hour");
    // Both tickets are answered by now, but only the one that is due runs; the other waits for its
    // hour.
    rt.frame();
    EXPECT_EQ(ran, Ran{"now"});
    EXPECT_TRUE(errors(rt).empty());
}

// A poster and a ticket may outlive their runtime. What they post then must vanish, even if a new
// runtime has meanwhile been made and has handed out a ticket of its own.
TEST(MainThreadPoster, WorkPostedAfterItsRuntimeEndedNeverReachesTheNext) {
    Ran ran;
    MainThreadPoster poster;
    HandOver old_ticket;
    // Holds the thread back until the second runtime and its ticket exist, so that the stale work
    // is posted at the moment when it could be mistaken for new work.
    std::promise<void> next_runtime_made;
    std::jthread late;
    {
        Runtime first(test_options());
        poster = first.main_thread().poster();
        old_ticket = first.main_thread().expect(0);
        late = std::jthread([poster, old_ticket, &ran, made = next_runtime_made.get_future()] {
            made.wait();
            poster.post([&ran] { ran.push_back("poster of runtime 1"); });
            old_ticket.post([&ran] { ran.push_back("ticket of runtime 1"); });
        });
    }  // ends with its ticket open
    Runtime second(test_options());
    second.main_thread().set_answer_wait_limit(1);
    // The same first ticket of its runtime: runtime 1's answer must not fill it.
    HandOver ticket = second.main_thread().expect(0);
    next_runtime_made.set_value();
    // Joining first makes the stale answer arrive before the real one; had it filled the new
    // ticket, the real answer would have come second and been dropped.
    late.join();
    ticket.post([&ran] { ran.push_back("ticket of runtime 2"); });
    // Cancelling the old ticket must not cancel the new one either.
    old_ticket.cancel();
    second.run_frames(3);
    EXPECT_EQ(ran, Ran{"ticket of runtime 2"});
    EXPECT_TRUE(errors(second).empty());
}

// The thread never stops posting while the first runtime ends and the second one runs, so some
// posts fall in the middle of the shutdown.
TEST(MainThreadPoster, PostingWhileItsRuntimeEndsDropsTheWork) {
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    // Needs no atomic, because the posted work that raises it runs on the main thread, which also
    // reads it.
    int ran = 0;
    std::jthread poster_thread;
    int ran_in_first = 0;
    {
        Runtime first(test_options());
        poster_thread = std::jthread([poster = first.main_thread().poster(), &stop, &posted, &ran] {
            while (!stop) {
                poster.post([&ran] { ++ran; });
                ++posted;
                std::this_thread::yield();
            }
        });
        while (posted < 100) std::this_thread::yield();
        first.run_frames(5);
        // Taken after the last frame of the first runtime: work still queued at this point must be
        // dropped, not run during the shutdown.
        ran_in_first = ran;
    }
    Runtime second(test_options());
    second.run_frames(5);
    stop = true;
    poster_thread.join();
    // One more frame after the join would bring out any late post that had reached the second
    // runtime.
    second.frame();
    // Shows that posts did run while the first runtime was alive; without this, the equality below
    // would also hold if nothing had ever run.
    EXPECT_GT(ran_in_first, 0);
    EXPECT_EQ(ran, ran_in_first);
}

}  // namespace
}  // namespace wrapline
