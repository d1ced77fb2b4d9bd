/*
 * Checks the registry that leads calls from Java to C++ handlers by peer number. Handlers are
 * added under an owner, and invoke tells whether the peer still had one to run. Ending an owner
 * cuts off its handlers together and waits for those already running, so what they captured can go
 * once it returns.
 */
#include "engine/java/java_proxy_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace wrapline {
namespace {

JavaProxyCall call_of(const std::string& method) { return JavaProxyCall{method, {std::string("x")}}; }

TEST(JavaProxyRegistry, InvokeRunsTheHandlerWithTheCall) {
    JavaProxyRegistry registry;
    std::vector<std::string> seen;
    uint64_t peer = registry.add(registry.new_owner(), [&](const JavaProxyCall& c) { seen.push_back(c.method); });
    EXPECT_TRUE(registry.invoke(peer, call_of("success")));
    EXPECT_FALSE(registry.invoke(peer + 100, call_of("success"))) << "an unknown peer";
    EXPECT_EQ(seen, std::vector<std::string>{"success"});
}

TEST(JavaProxyRegistry, AnEndedOwnersProxiesIgnoreLaterCalls) {
    JavaProxyRegistry registry;
    const uint64_t ended = registry.new_owner(), alive = registry.new_owner();
    int ended_calls = 0, alive_calls = 0;
    uint64_t a = registry.add(ended, [&](const JavaProxyCall&) { ++ended_calls; });
    uint64_t b = registry.add(ended, [&](const JavaProxyCall&) { ++ended_calls; });
    uint64_t c = registry.add(alive, [&](const JavaProxyCall&) { ++alive_calls; });
    registry.end_owner(ended);
    EXPECT_FALSE(registry.invoke(a, call_of("late")));
    EXPECT_FALSE(registry.invoke(b, call_of("late")));
    EXPECT_TRUE(registry.invoke(c, call_of("on time")));
    EXPECT_EQ(ended_calls, 0);
    EXPECT_EQ(alive_calls, 1);
    // A single proxy can also be taken out while its owner lives on.
    registry.remove(c);
    EXPECT_FALSE(registry.invoke(c, call_of("late")));
}

// One thread is held inside a handler while another ends the owner. The handler notes its end
// before it returns, so "owner ended" may only come second.
TEST(JavaProxyRegistry, EndingWaitsForHandlersStillRunning) {
    JavaProxyRegistry registry;
    const uint64_t owner = registry.new_owner();
    std::promise<void> entered, finish;
    std::shared_future<void> may_finish = finish.get_future().share();
    std::mutex mutex;
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        std::lock_guard lock(mutex);
        order.push_back(what);
    };
    uint64_t peer = registry.add(owner, [&](const JavaProxyCall&) {
        // A promise can be set only once, so this handler is good for a single invoke.
        entered.set_value();
        may_finish.wait();
        note("handler done");
    });
    std::thread java([&] { registry.invoke(peer, call_of("success")); });
    // Ending must not start before the handler is inside; otherwise the owner could end first, and
    // the call would be ignored instead of waited for.
    entered.get_future().wait();
    std::thread ending([&] {
        registry.end_owner(owner);
        note("owner ended");
    });
    // Give a wrong registry time to return early; a right one waits regardless.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finish.set_value();
    java.join();
    ending.join();
    // Both threads are joined by now, so the list can be read without the lock.
    EXPECT_EQ(order, (std::vector<std::string>{"handler done", "owner ended"}));
}

TEST(JavaProxyRegistry, AThrowingHandlerStaysInside) {
    JavaProxyRegistry registry;
    uint64_t peer = registry.add(registry.new_owner(), [](const JavaProxyCall&) { throw std::runtime_error("bad"); });
    // True means that a handler was found and run, not that it succeeded; the exception does not
    // reach the caller.
    EXPECT_TRUE(registry.invoke(peer, call_of("success")));
    EXPECT_TRUE(registry.invoke(peer, call_of("success"))) << "the proxy still serves";
}

}  // namespace
}  // namespace wrapline
