// The process's first JVM start. These tests run in a process of their own,
// in this order: a host with no jar starts nothing, and the next one starts
// the JVM while the calls made before it return at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "platform/java/jni_java_host.h"
#include "platform/java/process_jvm.h"
#include "support/java_host_fixture.h"

namespace wrapline::testing {
namespace {

using Outcome = std::optional<JavaError>;

TEST(JniFirstStart, AMissingJarFailsEveryCallAndStartsNothing) {
    TestMainThread main;
    JniHostOptions options;
    options.class_path = {"/nonexistent/wrapline-java.jar"};
    auto host = make_jni_java_host(std::move(options), main.poster());
    Outcome made, called;
    JavaHandle h = host->create("com.wrapline.host.test.Relay", {}, [&](JavaError e) { made = e; });
    host->call(h, "send", {}, [&](JavaError e) { called = e; });
    ASSERT_TRUE(main.run_until([&] { return made && called; }));
    EXPECT_EQ(*made, "no Java bridge jar at /nonexistent/wrapline-java.jar");
    EXPECT_THAT(called->value_or(""), ::testing::HasSubstr("no Java bridge jar at /nonexistent/wrapline-java.jar"));
    EXPECT_EQ(process_jni_cache(), nullptr) << "no JVM was started";
}

TEST(JniFirstStart, CallsMadeBeforeTheJvmStartsReturnAtOnce) {
    ASSERT_EQ(process_jni_cache(), nullptr) << "this test needs a process whose JVM has not started";
    TestMainThread main;
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    JniHostOptions options;
    options.before_start = [opened] { opened.wait(); };
    auto host = make_jni_java_host(std::move(options), main.poster());
    Outcome field, proxy;
    JavaHandle activity = host->static_field("com.wrapline.host.GameActivityHolder", "currentActivity",
                                             [&](JavaError e) { field = e; });
    host->implement("unified.vpn.sdk.Callback", [](const JavaProxyCall&) {}, [&](JavaError e) { proxy = e; });
    // Both calls came back, and the JVM is not there yet.
    EXPECT_FALSE(activity.is_null());
    EXPECT_EQ(process_jni_cache(), nullptr);
    main.run();
    EXPECT_FALSE(field || proxy);
    gate.set_value();
    ASSERT_TRUE(main.run_until([&] { return field && proxy; }));
    EXPECT_EQ(*field, std::nullopt);
    EXPECT_EQ(*proxy, std::nullopt);
    EXPECT_NE(process_jni_cache(), nullptr);
}

}  // namespace
}  // namespace wrapline::testing
