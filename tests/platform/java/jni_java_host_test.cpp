// The JVM's host through the suite every Java host passes, and what only a
// JVM has: Object's own methods on proxies, a shared JVM, Java threads racing
// the host's end.
#include "platform/java/jni_java_host.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/java/jni_world.h"
#include "support/java_host_suite.h"

namespace wrapline::testing {

// Runs the shared suite over JniWorld, then adds cases that need a real JVM. Most of them follow
// one path: a recorder is wrapped in a proxy, a relay is made around the proxy, and a send on the
// relay comes back as a call to the recorder. The outcome that call() returns covers the send
// alone, and the answer arrives separately from a Java thread, so a test waits for the recorder's
// count before it reads what was recorded.
INSTANTIATE_TYPED_TEST_SUITE_P(Jni, JavaHostSuite, JniWorld);

namespace {

using JniHost = JavaHostTest<JniWorld>;

TEST_F(JniHost, ObjectsOwnMethodsOfAProxyAreAnsweredInJava) {
    ProxyCalls& calls = recorder();
    JavaHandle relay = make(kRelay, {proxy(kCallback, calls)});
    ASSERT_EQ(call(relay, "sendIdentity", {}), std::nullopt);
    ASSERT_TRUE(calls.wait_for(1));
    // The whole list is compared, so it must hold the one success call and nothing else. A
    // toString, hashCode or equals passed on to the handler would show up as a further entry.
    EXPECT_EQ(calls.texts(), (std::vector<std::string>{"success(native proxy for unified.vpn.sdk.Callback | hash true | "
                                                       "equals self true | equals other false)"}));
}

// With -Xrs the JVM would open its attach socket at start, in the shared
// temporary folder, and a killed game would leave it there.
TEST_F(JniHost, TheJvmMakesNoAttachSocketInTheTemporaryFolder) {
    ASSERT_EQ(call(activity(), "toString", {}), std::nullopt);  // the JVM runs
    const std::filesystem::path socket = "/tmp/.java_pid" + std::to_string(::getpid());
    // Looks up to 20 times, 50 ms apart, and stops early once the socket appears. A pass therefore
    // takes about a second, while a failure shows at once.
    for (int i = 0; i < 20 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(socket)) << socket;
}

TEST_F(JniHost, LaunchIntentsFollowTheInstalledPackages) {
    JavaHandle activity = this->activity();
    ASSERT_EQ(call(activity, "setInstalledPackages", {std::vector<std::string>{"com.other.game"}}), std::nullopt);
    ProxyCalls& calls = recorder();
    JavaHandle relay = make(kRelay, {proxy(kCallback, calls)});
    ASSERT_EQ(call(relay, "sendLaunchIntent", {activity, std::string("com.other.game")}), std::nullopt);
    ASSERT_TRUE(calls.wait_for(1));
    // Sent only after the first answer is recorded. Answers come from separate Java threads, so
    // two sends in flight could land in either order and seen[0] and seen[1] would not be fixed.
    ASSERT_EQ(call(relay, "sendLaunchIntent", {activity, std::string("com.not.installed")}), std::nullopt);
    ASSERT_TRUE(calls.wait_for(2));
    auto seen = calls.seen();
    // get_if gives null when the argument holds another kind of value, so the assertion below has
    // to come before the text is read.
    auto* intent = std::get_if<JavaObjectText>(&seen[0].call.args.at(0));
    ASSERT_NE(intent, nullptr);
    EXPECT_EQ(intent->class_name, "com.wrapline.host.StandInIntent");
    EXPECT_EQ(intent->text, "Intent { launch com.other.game }");
    EXPECT_EQ(seen[1].call.args.at(0), JavaValue(std::monostate{})) << "not installed: no intent";
    ASSERT_EQ(call(activity, "setInstalledPackages", {std::vector<std::string>{}}), std::nullopt);
}

TEST_F(JniHost, BytesThatAreNotUtf8ArriveAsReplacementCharacters) {
    ProxyCalls& calls = recorder();
    JavaHandle relay = make(kRelay, {proxy(kCallback, calls)});
    // The literal is in two pieces because a hex escape takes in every hex digit after it, and b
    // is one: unsplit, \xFFb would be a single escape.
    ASSERT_EQ(call(relay, "send", {std::string("success"), std::string("a\xFF" "b")}), std::nullopt);
    ASSERT_TRUE(calls.wait_for(1));
    // EF BF BD is U+FFFD in UTF-8. The one bad byte becomes these three and its neighbours stay,
    // so three bytes go out and five come back.
    EXPECT_EQ(calls.texts(), std::vector<std::string>{"success(a\xEF\xBF\xBD" "b)"});
}

TEST_F(JniHost, TwoHostsAtOnceShareTheJvm) {
    TestMainThread other_main;
    auto other = world_.make_host(other_main.poster(), {});
    ProxyCalls& mine = recorder();
    ProxyCalls& theirs = recorder();
    JavaHandle my_relay = make(kRelay, {proxy(kCallback, mine)});
    std::optional<JavaError> other_done;
    JavaHandle their_relay = other->create(kRelay, {other->implement(kCallback, theirs.handler(), {})}, {});
    other->call(their_relay, "send", {std::string("success"), std::string("theirs")},
                [&](JavaError error) { other_done = error; });
    ASSERT_EQ(call(my_relay, "send", {std::string("success"), std::string("mine")}), std::nullopt);
    ASSERT_TRUE(mine.wait_for(1));
    ASSERT_TRUE(theirs.wait_for(1));
    EXPECT_EQ(mine.texts(), std::vector<std::string>{"success(mine)"});
    EXPECT_EQ(theirs.texts(), std::vector<std::string>{"success(theirs)"});
    other_main.run();
    other.reset();
    // This host carries on after the other ended.
    ASSERT_EQ(call(my_relay, "send", {std::string("success"), std::string("still")}), std::nullopt);
    // The recorder counts from the start of the test: "mine" was the first call and "still" is the
    // second.
    ASSERT_TRUE(mine.wait_for(2));
}

TEST_F(JniHost, JavaThreadsRacingTheHostsEndNeverReachItsHandlers) {
    std::atomic<int> calls{0};
    std::atomic<bool> ended{false};
    std::atomic<int> after_end{0};
    JavaHandle callback = host().implement(kCallback, [&](const JavaProxyCall&) {
        ++calls;
        // The flag is set only once the host's reset has returned. A handler that runs while the
        // host is still ending adds to calls but not here, which is allowed.
        if (ended) ++after_end;
    });
    JavaHandle relay = make(kRelay, {callback});
    // Each send answers from a new Java thread; end the host while they run.
    for (int i = 0; i < 200; ++i) host().call(relay, "send", {std::string("success"), int64_t(i)});
    ASSERT_EQ(call(relay, "send", {std::string("success"), int64_t(-1)}), std::nullopt);
    host_.reset();
    ended = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // room for late threads to try
    EXPECT_EQ(after_end, 0);
    // The loop sends 200 and one more follows it. Answers cut off by the host's end are lost, so
    // this is a ceiling and not an exact count.
    EXPECT_LE(calls, 201);
}

}  // namespace
}  // namespace wrapline::testing
