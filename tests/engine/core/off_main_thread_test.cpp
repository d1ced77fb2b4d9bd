// Slow pure work on a thread of its own, its result back on the main thread.
#include "engine/core/off_main_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Probe;
using testing::test_options;

struct Done {
    std::thread::id worked_on, resumed_on;
    int value = 0;
    // Stays -1 until the routine resumes, so it also shows that it never did.
    int64_t frame = -1;
};

Routine work_off_main(Done& done) {
    // The work takes nothing from the test and returns its thread's id with the sum, so the two
    // threads share no data.
    std::function<std::pair<std::thread::id, int>()> work = [] {
        return std::make_pair(std::this_thread::get_id(), 6 * 7);
    };
    ResultWait<std::pair<std::thread::id, int>> wait = off_main_thread(std::move(work), "sum");
    // What follows runs after the result is handed in, back on the main thread, so it may write to
    // done without a lock.
    auto [worker, value] = co_await wait;
    done.worked_on = worker;
    done.value = value;
    done.resumed_on = std::this_thread::get_id();
    done.frame = runtime().time().frame;
}

TEST(OffMainThread, TheWorkRunsElsewhereAndItsResultLandsInTheNextFrame) {
    Runtime rt(test_options());
    Probe& asker = rt.world().create_object("Asker").add_component<Probe>();
    Done done;
    const int64_t asked_in = rt.time().frame;
    asker.start_routine(work_off_main(done));
    rt.frame();  // a virtual frame waits for the answer
    EXPECT_EQ(done.frame, asked_in + 1);
    EXPECT_EQ(done.value, 42);
    EXPECT_NE(done.worked_on, std::this_thread::get_id());
    EXPECT_EQ(done.resumed_on, std::this_thread::get_id());
}

TEST(OffMainThread, AResultForAnEndedRoutineTouchesNothing) {
    Runtime rt(test_options());
    Probe& asker = rt.world().create_object("Asker").add_component<Probe>();
    Done done;
    asker.start_routine(work_off_main(done));
    // The asker goes before a frame could deliver the answer. The routine ends with it, so done
    // must stay untouched.
    rt.world().destroy(asker.object());
    rt.run_frames(3);
    EXPECT_EQ(done.frame, -1);
    // The late result must not stay behind in the main thread's queue either.
    EXPECT_TRUE(rt.main_thread().empty());
}

}  // namespace
}  // namespace wrapline
