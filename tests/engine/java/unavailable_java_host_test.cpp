// A runtime's Java host before the app hands in one.
#include "engine/java/unavailable_java_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

TEST(UnavailableJavaHost, EveryCallFailsOnTheMainThreadLater) {
    Runtime rt(testing::test_options());
    JavaHost& java = rt.java();
    std::vector<std::string> errors;
    // A completion without an error is written down as "no error", so a call that wrongly succeeds
    // shows up in the comparison.
    auto done = [&](JavaError error) { errors.push_back(error.value_or("no error")); };
    std::vector<JavaHandle> handles;
    handles.push_back(java.static_field("com.wrapline.host.GameActivityHolder", "currentActivity", done));
    handles.push_back(java.create("com.myplugin.VpnPluginHelper", {std::string("x")}, done));
    handles.push_back(java.implement("unified.vpn.sdk.Callback", [](const JavaProxyCall&) {}, done));
    // This handle came from no call here, yet the answer is the same missing-host error, not one
    // about the handle.
    java.call(JavaHandle{1, 1}, "getData", {}, done);
    java.call_static("com.myplugin.VpnPluginHelper", "setAnswerMode", {}, done);
    java.release(JavaHandle{1, 1}, done);
    java.call(JavaHandle{}, "getData", {});  // no completion asked for
    for (JavaHandle h : handles) EXPECT_TRUE(h.is_null());
    EXPECT_TRUE(errors.empty()) << "completions wait for the frame";
    rt.frame();
    // Six calls passed a completion: static_field, create, implement, call, call_static and
    // release. The seventh passed none and adds nothing.
    EXPECT_EQ(errors, std::vector<std::string>(6, "no Java host"));
}

TEST(UnavailableJavaHost, TheAppsHostReplacesIt) {
    struct Counting : UnavailableJavaHost {
        using UnavailableJavaHost::UnavailableJavaHost;
        // The count lives outside the host, since the host is gone when it is checked. The pointer
        // must be set before the host dies, as it is followed here without a null test.
        ~Counting() override { ++*ended; }
        int* ended = nullptr;
    };
    int ended = 0;
    {
        Runtime inner(testing::test_options());
        auto host = std::make_unique<Counting>(inner.main_thread().poster());
        host->ended = &ended;
        // Taken before the move empties the unique_ptr, to compare with what the runtime hands
        // back.
        Counting* raw = host.get();
        inner.set_java(std::move(host));
        EXPECT_EQ(&inner.java(), raw);
    }
    EXPECT_EQ(ended, 1) << "the runtime ends its host";
}

}  // namespace
}  // namespace wrapline
