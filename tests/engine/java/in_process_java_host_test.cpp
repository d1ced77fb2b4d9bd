// The in-process host through the suite every Java host passes, and what only
// the in-process Java side has: its own Java thread.
#include "support/java/in_process_java_host.h"

#include "support/in_process_world.h"
#include "support/java_host_suite.h"

namespace wrapline::testing {

// The shared suite runs here against InProcessWorld, and the two tests below reuse its fixture
// with the same world. They reach the Java side through world_.java: one checks which thread a
// proxy's handler runs on, the other how a call picks among methods of one name.
INSTANTIATE_TYPED_TEST_SUITE_P(InProcess, JavaHostSuite, InProcessWorld);

namespace {

using InProcessHost = JavaHostTest<InProcessWorld>;

TEST_F(InProcessHost, ProxiesAreCalledOnTheJavaSidesThread) {
    ProxyCalls& calls = recorder();
    std::atomic<bool> on_java_thread{false};
    // The handler stores the flag before it passes the call on to the recorder, so once
    // wait_for(1) returns, the flag already holds its answer. It is atomic because the handler and
    // the test may run on different threads.
    JavaHandle callback = host().implement(kCallback, [&](const JavaProxyCall& call) {
        on_java_thread = world_.java.on_java_thread();
        calls.handler()(call);
    });
    ASSERT_EQ(call(make(kRelay, {callback}), "send", {std::string("success"), true}), std::nullopt);
    ASSERT_TRUE(calls.wait_for(1));
    EXPECT_TRUE(on_java_thread);
}

TEST_F(InProcessHost, ArgumentsFitParametersByKind) {
    // Java's Object parameter takes every kind; a typed one only its own.
    InProcessJava& java = world_.java;
    std::vector<std::string> seen;
    java.define_static_method("com.example.Kinds", "take", {K::Text}, [&](const InProcessArgs&) { seen.push_back("text"); });
    java.define_static_method("com.example.Kinds", "take", {K::Integer}, [&](const InProcessArgs&) { seen.push_back("integer"); });
    java.define_static_method("com.example.Kinds", "take", {K::Any, K::Flag}, [&](const InProcessArgs&) { seen.push_back("any, flag"); });
    EXPECT_EQ(call_static("com.example.Kinds", "take", {std::string("x")}), std::nullopt);
    EXPECT_EQ(call_static("com.example.Kinds", "take", {int64_t(3)}), std::nullopt);
    EXPECT_EQ(call_static("com.example.Kinds", "take", {std::vector<std::string>{}, false}), std::nullopt);
    // A lone flag fits neither typed method, and the one that takes any kind needs a second
    // argument, so the call fails and adds nothing to `seen`.
    EXPECT_THAT(call_static("com.example.Kinds", "take", {true}).value_or(""),
                ::testing::HasSubstr("no method take taking (flag) in com.example.Kinds"));
    EXPECT_EQ(seen, (std::vector<std::string>{"text", "integer", "any, flag"}));
}

}  // namespace
}  // namespace wrapline::testing
