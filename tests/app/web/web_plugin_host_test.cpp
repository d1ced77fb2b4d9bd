// The web build's plugin bridge (plain C++, so tested on the desktop too):
// the loading screen's getData answered by the stand-in plugin's rules, in
// each answer mode, always through the main-thread queue.
#include "app/web/web_plugin_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/bounded_file.h"
#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

// The shipped configuration, read up to a bound of 1 << 20 = 1048576 bytes. Only the text of the
// result is used, so what the tests expect of a whole configuration rests on that content file
// having every slot filled.
std::string full_config() {
    return read_bounded_file(std::string(WRAPLINE_SOURCE_DIR) + "/content/remote-config.json", 1 << 20).text;
}

// Callback calls in order of arrival. ask() captures this by reference, so it has to outlive any
// answer the host may still deliver.
struct Answered {
    std::vector<JavaProxyCall> calls;
};

// The loading screen's request as VpnPluginAndroid makes it; the plugin's
// answers are written down as they reach the callback proxy.
JavaHandle ask(JavaHost& java, Answered& answered) {
    JavaHandle activity = java.static_field("com.wrapline.host.GameActivityHolder", "currentActivity");
    JavaHandle plugin = java.create("com.myplugin.VpnPluginHelper", {JavaHandle{}, activity, std::string("app")});
    JavaHandle callback =
        java.implement("unified.vpn.sdk.Callback", [&answered](const JavaProxyCall& call) { answered.calls.push_back(call); });
    java.call(plugin, "getData", {std::string("com.wrapline.game"), callback});
    return plugin;
}

// A fetch that ignores the address it is given and runs `done` before it returns, which is why the
// tests can look at the answer straight after ask(), with no frame between. Body and error are
// captured by value, so the fetch may outlive the arguments.
ConfigFetch serving(std::string body, std::string error = {}) {
    return [body, error](const std::string&, std::function<void(std::string, std::string)> done) { done(body, error); };
}

TEST(WebPluginHost, AnswersTheTwentySixTextsOfAWholeConfiguration) {
    Runtime rt(testing::test_options());
    WebPluginHost host(rt.main_thread().poster(), serving(full_config()), "content/remote-config.json");
    Answered answered;
    ask(host, answered);
    ASSERT_EQ(answered.calls.size(), 1u);
    EXPECT_EQ(answered.calls[0].method, "success");
    // get_if gives null when the argument holds another type; the assertion below then stops the
    // test before the pointer is used.
    const auto* list = std::get_if<JavaTextList>(&answered.calls[0].args.at(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items.size(), 26u);
    EXPECT_EQ(list->class_name, "java.util.ArrayList");
}

TEST(WebPluginHost, RefusesWhatTheJavaPluginRefuses) {
    struct Case {
        const char* name;
        std::string body, error, expected;
    };
    // The three mark bytes stand before an otherwise whole configuration, so the mark alone is the
    // reason for refusal.
    const std::string bom = "\xEF\xBB\xBF" + full_config();
    // `expected` is only a part of the message. The third body fills one slot, hence "1 of 26".
    const Case cases[] = {
        {"fetch failed", "", "the request failed", "cannot fetch remote configuration cfg.json: the request failed"},
        {"not JSON", "not json", "", "cfg.json"},
        {"slots missing", R"({"IronAds": "true"})", "", "has 1 of 26 texts; the plugin needs every slot"},
        {"byte-order mark", bom, "", "starts with a byte-order mark"},
    };
    for (const Case& c : cases) {
        // answer_for is static and takes the fetch's outcome directly, so the refusals need
        // neither a runtime nor a callback.
        const JavaProxyCall call = WebPluginHost::answer_for(c.body, c.error, "cfg.json");
        EXPECT_EQ(call.method, "failure") << c.name;
        const auto* why = std::get_if<JavaObjectText>(&call.args.at(0));
        ASSERT_NE(why, nullptr) << c.name;
        EXPECT_EQ(why->class_name, "java.io.IOException") << c.name;
        EXPECT_NE(why->text.find(c.expected), std::string::npos) << c.name << ": " << why->text;
    }
}

TEST(WebPluginHost, AnswerModesFailOrNeverAnswer) {
    Runtime rt(testing::test_options());
    for (const char* mode : {"fail", "hold", "stuck"}) {
        // The body served is a whole configuration in every round, so a failure or a silence comes
        // from the mode.
        WebPluginHost host(rt.main_thread().poster(), serving(full_config()), "cfg.json", mode);
        Answered answered;
        ask(host, answered);
        if (std::string(mode) == "fail") {
            ASSERT_EQ(answered.calls.size(), 1u);
            EXPECT_EQ(answered.calls[0].method, "failure");
        } else {
            EXPECT_TRUE(answered.calls.empty()) << mode;
        }
    }
    // The static setters change the mode, as the Java plugin's do.
    WebPluginHost host(rt.main_thread().poster(), serving(full_config()), "cfg.json");
    JavaHost& java = host;
    // Set before the request: this host was built with no mode given and would otherwise answer.
    java.call_static("com.myplugin.VpnPluginHelper", "setAnswerMode", {std::string("hold")});
    Answered answered;
    ask(host, answered);
    EXPECT_TRUE(answered.calls.empty());
}

TEST(WebPluginHost, CompletionsComeNextFrameAndAnUnknownClassFails) {
    Runtime rt(testing::test_options());
    WebPluginHost host(rt.main_thread().poster(), serving(full_config()), "cfg.json");
    JavaHost& java = host;
    // Each completion adds its error, or "ok" when it carries none, so the order of entries is the
    // order of completion.
    std::vector<std::string> seen;
    // The unknown class still yields a handle; its error arrives through the completion, and the
    // next call can be made on that handle.
    JavaHandle other = java.create("com.example.Nothing", {}, [&](JavaError e) { seen.push_back(e.value_or("ok")); });
    java.call(other, "getData", {}, [&](JavaError e) { seen.push_back(e.value_or("ok")); });
    java.static_field("com.wrapline.host.GameActivityHolder", "currentActivity",
                      [&](JavaError e) { seen.push_back(e.value_or("ok")); });
    EXPECT_TRUE(seen.empty()) << "completions wait for the frame";
    rt.frame();
    // One frame delivers all three, in the order they were asked for, which the indices below rely
    // on.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "java.lang.ClassNotFoundException: com.example.Nothing");
    // A call on the object that was never made names the first error.
    EXPECT_NE(seen[1].find("java.lang.ClassNotFoundException: com.example.Nothing"), std::string::npos) << seen[1];
    // The failures before it leave an unrelated request unharmed.
    EXPECT_EQ(seen[2], "ok");
}

}  // namespace
}  // namespace wrapline
