// Ending a threaded Java host whose bridge thread is stuck in a call: the
// end does not wait for it.
#include "engine/java/threaded_java_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace wrapline {
namespace {

// A back end whose calls wait for a gate: a plugin method that never returns.
class GatedBackend : public JavaBackend {
public:
    GatedBackend(std::shared_future<void> gate, std::promise<void>& entered, std::atomic<bool>& stopped)
        : gate_(std::move(gate)), entered_(entered), stopped_(stopped) {}
    JavaError start() override { return std::nullopt; }
    void stop() override { stopped_ = true; }
    JavaError static_field(uint32_t, const std::string&, const std::string&) override { return std::nullopt; }
    JavaError create(uint32_t, const std::string&, const JavaArgs&) override { return std::nullopt; }
    JavaError call(uint32_t, const std::string&, const JavaArgs&) override { return std::nullopt; }
    JavaError call_object(uint32_t, uint32_t, const std::string&, const JavaArgs&) override { return std::nullopt; }
    bool holds_null(uint32_t) const override { return true; }
    JavaError call_static(const std::string&, const std::string&, const JavaArgs&) override {
        entered_.set_value();
        gate_.wait();
        return std::nullopt;
    }
    JavaError implement(uint32_t, const std::string&, uint64_t) override { return std::nullopt; }
    void release(uint32_t) override {}

private:
    std::shared_future<void> gate_;
    std::promise<void>& entered_;
    std::atomic<bool>& stopped_;
};

TEST(ThreadedJavaHost, EndingDoesNotWaitForACallThatNeverReturns) {
    static JavaProxyRegistry proxies;  // outlives the thread left behind
    static std::promise<void> entered;
    static std::atomic<bool> stopped{false};
    std::promise<void> gate;
    auto host = std::make_unique<ThreadedJavaHost>(
        std::make_unique<GatedBackend>(gate.get_future().share(), entered, stopped), proxies, MainThreadPoster());
    host->call_static("com.myplugin.VpnPluginHelper", "getData", {}, [](JavaError) { ADD_FAILURE() << "posted"; });
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    const auto began = std::chrono::steady_clock::now();
    host.reset();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_LT(took, 1.0);
    EXPECT_GE(took, ThreadedJavaHost::kEndWaitSeconds * 0.9);
    EXPECT_FALSE(stopped);
    // The process learns it, so it can end without running exit work beside it.
    EXPECT_TRUE(ThreadedJavaHost::left_a_thread_behind());
    // Let go, the thread left behind finishes on its own, with what it kept.
    gate.set_value();
    for (int i = 0; i < 200 && !stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace wrapline
