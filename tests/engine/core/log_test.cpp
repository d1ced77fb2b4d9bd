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
    for (int i = 0; i < 3; ++i) {
        const LogLine& line = rt.log().lines()[i + 1];
        EXPECT_EQ(line.text, texts[i]);
        EXPECT_EQ(line.frame, 4);
        EXPECT_DOUBLE_EQ(line.time, rt.time().time);
        EXPECT_EQ(received[i + 1].line.text, texts[i]);
    }
    EXPECT_EQ(rt.log().lines()[2].level, LogLevel::Error);
}

TEST(Log, ConcurrentWritersKeepEachLineWholeAndEachThreadsLinesInOrder) {
    constexpr int kWriters = 4;
    constexpr int kLines = 500;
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
            for (int n = 0; n < kLines; ++n) rt.log().write(n % 2 ? LogLevel::Warning : LogLevel::Debug, text_of(w, n));
            ++done;
        });
    while (done < kWriters) rt.frame();
    writers.clear();
    rt.frame();

    ASSERT_EQ(received.size(), size_t(kWriters * kLines));
    ASSERT_EQ(rt.log().lines().size(), received.size());
    std::vector<int> next(kWriters, 0);
    for (const Received& r : received) {
        int w = -1, n = -1;
        ASSERT_EQ(std::sscanf(r.line.text.c_str(), "writer %d line %d", &w, &n), 2) << r.line.text;
        ASSERT_TRUE(w >= 0 && w < kWriters) << r.line.text;
        EXPECT_EQ(n, next[w]) << "out of order: " << r.line.text;
        EXPECT_EQ(r.line.text, text_of(w, n));
        EXPECT_EQ(r.line.level, n % 2 ? LogLevel::Warning : LogLevel::Debug);
        EXPECT_EQ(r.line.frame, r.frame_at_receipt);
        EXPECT_GE(r.line.frame, 1);
        EXPECT_EQ(r.thread, std::this_thread::get_id());
        next[w] = n + 1;
    }
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(next[w], kLines);
}

}  // namespace
}  // namespace wrapline
