/*
 * Checks how lines travel through the log: one from the main thread reaches the sinks at once,
 * while one from another thread waits until the main thread hands it over, in a frame or by
 * hand_over_lines(). RecordingSink notes the frame and thread at receipt, which is how the tests
 * see that. The rest covers which lines are kept, how they are numbered, and the cut of long text.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;

// What a sink received: the line, the frame running when it came, and on
// which thread.
struct Received {
    LogLine line;
    int64_t frame_at_receipt;
    std::thread::id thread;
};

class RecordingSink : public LogSink {
public:
    RecordingSink(const Runtime& rt, std::vector<Received>& out) : rt_(rt), out_(out) {}
    // Takes a copy of the line, so the record holds even when the log drops its own.
    void write(const LogLine& line) override {
        out_.push_back({line, rt_.time().frame, std::this_thread::get_id()});
    }

private:
    const Runtime& rt_;
    std::vector<Received>& out_;
};

TEST(Log, AnotherThreadsLinesWaitForTheNextFrameAndGoOutBeforeItsWork) {
    Runtime rt(test_options());
    std::vector<Received> received;
    rt.log().add_sink(std::make_unique<RecordingSink>(rt, received));
    rt.run_frames(3);
    rt.log().debug("main thread line");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].line.frame, 3);

    // The temporary thread is joined within the statement, so its two lines and the posted work
    // are all in place before the counts below, which must still be 1.
    std::jthread([&rt] {
        rt.log().debug("thread line");
        rt.log().error("thread error");
        rt.main_thread().post([&rt] { rt.log().debug("handed-over work"); });
    }).join();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(rt.log().lines().size(), 1u);

    rt.frame();
    ASSERT_EQ(received.size(), 4u);
    ASSERT_EQ(rt.log().lines().size(), 4u);
    const char* texts[] = {"thread line", "thread error", "handed-over work"};
    // The posted work logs from the main thread, where a line goes out at once. Its coming third
    // shows that the waiting lines went out before the frame ran that work.
    for (int i = 0; i < 3; ++i) {
        const LogLine& line = rt.log().lines()[i + 1];
        EXPECT_EQ(line.text, texts[i]);
        // Written while frame 3 was the last one run, but stamped with frame 4, which handed it
        // over.
        EXPECT_EQ(line.frame, 4);
        EXPECT_DOUBLE_EQ(line.time, rt.time().time);
        EXPECT_EQ(received[i + 1].line.text, texts[i]);
    }
    EXPECT_EQ(rt.log().lines()[2].level, LogLevel::Error);
}

TEST(Log, ConcurrentWritersKeepEachLineWholeAndEachThreadsLinesInOrder) {
    constexpr int kWriters = 4;
    constexpr int kLines = 500;
    // Each writer pads with its own letter, writer 2 with 80 times 'c', so a line mixed from two
    // writers would not match its text.
    auto text_of = [](int writer, int n) {
        return "writer " + std::to_string(writer) + " line " + std::to_string(n) + " " +
               std::string(80, char('a' + writer));
    };
    Runtime rt(test_options());
    std::vector<Received> received;
    rt.log().add_sink(std::make_unique<RecordingSink>(rt, received));
    std::atomic<int> done{0};
    std::vector<std::jthread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&rt, &done, &text_of, w] {
            // The level follows from the line's number, so a level that ended up on another line
            // shows.
            for (int n = 0; n < kLines; ++n) rt.log().write(n % 2 ? LogLevel::Warning : LogLevel::Debug, text_of(w, n));
            ++done;
        });
    while (done < kWriters) rt.frame();
    // Clearing joins the threads. A writer may have logged after the last frame took its lines, so
    // one more frame is needed to collect the rest.
    writers.clear();
    rt.frame();

    ASSERT_EQ(received.size(), size_t(kWriters * kLines));
    ASSERT_EQ(rt.log().lines().size(), received.size());
    // The next line number due from each writer. Writers may interleave freely; order is promised
    // within one thread.
    std::vector<int> next(kWriters, 0);
    for (const Received& r : received) {
        int w = -1, n = -1;
        ASSERT_EQ(std::sscanf(r.line.text.c_str(), "writer %d line %d", &w, &n), 2) << r.line.text;
        // This must stop the test, because w is used as an index just below.
        ASSERT_TRUE(w >= 0 && w < kWriters) << r.line.text;
        EXPECT_EQ(n, next[w]) << "out of order: " << r.line.text;
        EXPECT_EQ(r.line.text, text_of(w, n));
        EXPECT_EQ(r.line.level, n % 2 ? LogLevel::Warning : LogLevel::Debug);
        // The stamp is the frame of the handover, so it agrees with what the sink saw on receipt.
        EXPECT_EQ(r.line.frame, r.frame_at_receipt);
        EXPECT_GE(r.line.frame, 1);
        EXPECT_EQ(r.thread, std::this_thread::get_id());
        next[w] = n + 1;
    }
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(next[w], kLines);
}

// Every kept line is the one its number names, whatever went before it.
void expect_numbered(const Log& log) {
    ASSERT_EQ(log.first_kept_line() + log.lines().size(), log.line_count());
    for (size_t n = log.first_kept_line(); n < log.line_count(); ++n)
        EXPECT_EQ(log.line(n).text, "line " + std::to_string(n));
}

TEST(LogKeptLines, ALimitKeepsTheLastLinesAndNumbersCountEveryLine) {
    Log log;
    log.set_kept_lines(4);
    for (int i = 0; i < 1000; ++i) log.debug("line " + std::to_string(i));
    EXPECT_EQ(log.line_count(), 1000u);
    // Trimming goes in batches, so from 4 up to 7 lines may be held at a given moment; just the
    // lower bound is exact.
    EXPECT_GE(log.lines().size(), 4u);
    EXPECT_LT(log.lines().size(), 8u);
    EXPECT_EQ(log.lines().back().text, "line 999");
    expect_numbered(log);

    // A limit set later trims at once; 0 keeps every line from then on.
    Log unlimited;
    for (int i = 0; i < 50; ++i) unlimited.debug("line " + std::to_string(i));
    unlimited.set_kept_lines(10);
    EXPECT_EQ(unlimited.lines().size(), 10u);
    unlimited.set_kept_lines(0);
    for (int i = 50; i < 200; ++i) unlimited.debug("line " + std::to_string(i));
    EXPECT_EQ(unlimited.lines().size(), 160u);
    expect_numbered(unlimited);
}

TEST(LogKeptLines, ForgettingLetsLinesBeforeTheNumberGoInBatches) {
    struct Case {
        size_t before;      // forget_lines_before(before), with 10 lines written
        size_t first_kept;  // what stays from
    };
    const Case cases[] = {
        {0, 0},    // nothing to forget
        {4, 0},    // a short batch waits: 4 would go, 6 would stay
        {5, 5},    // half of them
        {8, 8},
        {10, 10},  // every line
        {99, 10},  // past the end: every line, the count stays
    };
    for (const Case& c : cases) {
        Log log;
        for (int i = 0; i < 10; ++i) log.debug("line " + std::to_string(i));
        log.forget_lines_before(c.before);
        EXPECT_EQ(log.first_kept_line(), c.first_kept) << "before " << c.before;
        EXPECT_EQ(log.line_count(), 10u);
        expect_numbered(log);
        // Lines written afterwards carry on the numbers.
        log.debug("line 10");
        // Holds even for the rows that forgot every line: the new one is number 10, not 0.
        EXPECT_EQ(log.line(10).text, "line 10");
    }
}

TEST(LogKeptLines, ARuntimeTakesTheLimitFromItsOptions) {
    RuntimeOptions o = test_options();
    o.log_lines_kept = 16;
    Runtime rt(o);
    // A runtime may have logged while it was being built, so the count starts from here.
    const size_t before = rt.log().line_count();
    for (int i = 0; i < 500; ++i) rt.log().debug("x");
    EXPECT_EQ(rt.log().line_count(), before + 500);
    EXPECT_GE(rt.log().lines().size(), 16u);
    EXPECT_LT(rt.log().lines().size(), 32u);
}

}  // namespace
}  // namespace wrapline

namespace wrapline {
namespace {

// A 16 MB answer went to every sink as one 16 MB line.
TEST(Log, ALongLineIsCutOnACharacterWithANoteOfItsLength) {
    struct Case {
        std::string text;
        std::string kept;  // empty: the whole text
    };
    const std::string a_kb(1024, 'a');
    // "é" is two bytes; one straddles the limit and goes with the cut.
    const std::string straddling = std::string(kLongestLogText - 1, 'x') + "\xc3\xa9" + "tail";
    const std::vector<Case> cases = {
        {"short", ""},
        {std::string(kLongestLogText, 'y'), ""},
        {std::string(20000, 'z'), std::string(kLongestLogText, 'z') + " ... [cut: 20000 bytes in all]"},
        {straddling, std::string(kLongestLogText - 1, 'x') + " ... [cut: " + std::to_string(straddling.size()) +
                         " bytes in all]"},
    };
    Log log;
    for (const Case& c : cases) {
        log.debug(c.text);
        EXPECT_EQ(log.lines().back().text, c.kept.empty() ? c.text : c.kept) << c.text.size();
    }
    // From another thread too.
    std::thread([&] { log.warning(std::string(9000, 'w')); }).join();
    // No runtime runs frames for this log, so the other thread's line has to be handed over by
    // hand before it appears in lines().
    log.hand_over_lines();
    EXPECT_EQ(log.lines().back().text, std::string(kLongestLogText, 'w') + " ... [cut: 9000 bytes in all]");
}

}  // namespace
}  // namespace wrapline
