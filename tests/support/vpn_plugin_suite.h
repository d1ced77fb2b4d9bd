/*
 * Each test gets a fresh World and a Runtime whose Java host comes from it, makes a VpnPlugin and
 * calls it. Java results do not come back as return values, so the tests run the runtime's frames
 * on their own thread until a callback has fired or a log line has appeared, then compare the
 * answers and the log. Reading the log without a wait is sound only after a wait on something that
 * comes no earlier. The tests are type-parameterized: they run only where an including file
 * instantiates the suite with a World.
 */
#pragma once
// One suite of the plugin bridge for every Java host: the plugin object made
// with its argument list, the calls by method name, the callback proxies
// answering on a Java thread with the answer reaching the main thread, and
// failures as an empty list or false. Instantiate it with the host's world
// (see java_host_fixture.h).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/runtime.h"
#include "game/startup/vpn_plugin.h"
#include "support/java_host_fixture.h"
#include "support/log_lines.h"
#include "support/test_components.h"

namespace wrapline::testing {

template <class World>
class VpnPluginSuite : public ::testing::Test {
protected:
    // The order matters: the host is built with the runtime's main-thread poster, so the runtime
    // comes first, and the plugin settings go through `rt->java()`, so they come after the host is
    // installed.
    void SetUp() override {
        rt.emplace(test_options());
        auto made = world.make_host(rt->main_thread().poster(), {});
        // Taken before the move, which leaves `made` null.
        host = made.get();
        rt->set_java(std::move(made));
        plugin_setting("setAnswerMode", "answer");
        plugin_setting("setConfigSource", shipped_config_path());
    }
    // Ends the runtime while `world` is still alive; `host` must not be used after this.
    void TearDown() override { rt.reset(); }

    void plugin_setting(const char* method, const std::string& value) {
        // Two levels of empty: no outcome means the call has not answered yet, while an outcome
        // holding nullopt means it succeeded.
        std::optional<JavaError> outcome;
        rt->java().call_static(kPlugin, method, {value}, [&](JavaError e) { outcome = e; });
        ASSERT_TRUE(frames_until([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, std::nullopt) << method;
    }
    // Frames until `ready` holds; false if it never does.
    bool frames_until(const std::function<bool()>& ready) {
        // The deadline is real time, not a frame count, because the Java side works on its own
        // thread. `ready` is tested before the clock, so a condition that already holds costs no
        // frame, and one met by the last frame still counts.
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        while (!ready()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            rt->frame();
            // Leaves the Java thread time to work instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool logged_line(const std::string& part) {
        return frames_until([&] { return logged(rt->log(), part); });
    }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const LogLine& line : rt->log().lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

    World world;  // outlives the runtime's host
    std::optional<Runtime> rt;
    // Not owned: the runtime was handed the host, and this pointer is kept for `live_handles`.
    ThreadedJavaHost* host = nullptr;
};

// The fixture is a template base, so the tests below must reach its members through `this->`.
TYPED_TEST_SUITE_P(VpnPluginSuite);

TYPED_TEST_P(VpnPluginSuite, ThePluginObjectIsMadeWithTheListenerTheActivityAndTheAppText) {
    // Counted before the plugin exists, so handles held since SetUp cancel out: 3 before would
    // mean waiting for 5.
    const size_t before = this->host->live_handles();
    VpnPlugin plugin;
    // The listener and the plugin object stay; the activity was taken for the construction only.
    ASSERT_TRUE(this->frames_until([&] { return this->host->live_handles() == before + 2; }))
        << this->host->live_handles() - before;
    // The plugin reports through the listener it was made with.
    plugin.LoginToVPN();
    // No frame runs after this wait, so the checks below need the other login lines to be in the
    // log by then.
    ASSERT_TRUE(this->logged_line("hideLoginProgress"));
    EXPECT_EQ(log_lines(this->rt->log(), "Login"),
              (std::vector<std::string>{"showLoginProgress", "hideLoginProgress"}));
    EXPECT_EQ(log_lines(this->rt->log(), "onLoggedInStatus"), std::vector<std::string>{"onLoggedInStatus >> True"});
    EXPECT_THAT(this->errors(), ::testing::IsEmpty());
}

TYPED_TEST_P(VpnPluginSuite, OperationsCallThePluginByMethodNameWithTheirArgumentsInOrder) {
    VpnPlugin plugin;
    // Each operation's line is awaited before the next call, so IsConnected is asked only after
    // CONNECTED was reported.
    plugin.ChooseServer();
    EXPECT_TRUE(this->logged_line("updateServer >> sim-server-2"));
    plugin.ConnectToVpn();
    EXPECT_TRUE(this->logged_line("onVpnStateSuccess >> CONNECTED"));
    std::optional<bool> connected;
    plugin.IsConnected([&](bool yes) { connected = yes; });
    ASSERT_TRUE(this->frames_until([&] { return connected.has_value(); }));
    EXPECT_TRUE(*connected);
    EXPECT_TRUE(logged(this->rt->log(), ">>>> callback success >> True"));
    plugin.DisconnectFromVnp();
    EXPECT_TRUE(this->logged_line("onVpnStateSuccess >> IDLE"));
    // The url comes first: an empty one is refused.
    plugin.InitSDK("https://vpn.invalid", "");
    plugin.InitSDK("", "carrier");
    EXPECT_TRUE(this->logged_line(
        "VpnPluginAndroid: initSDK failed: initSDK threw java.lang.IllegalArgumentException: initSDK needs a url"));
    // One refusal for two calls; the count of 2 below builds on it.
    EXPECT_EQ(this->errors().size(), 1u);
    // setData asks the one-argument getData, which answers the listener.
    auto& device = static_cast<VpnPluginAndroid&>(*plugin.iVpnPlugin);
    device.setData(kPackage);
    EXPECT_TRUE(this->logged_line("hideConnectProgressjava.util.ArrayList"));
    // Adid names no method.
    device.Adid("x");
    EXPECT_TRUE(this->frames_until([&] { return this->errors().size() == 2; }));
    // The two spaces stand where the earlier message had the method name.
    EXPECT_THAT(this->errors().back(), ::testing::StartsWith("VpnPluginAndroid:  failed: "));
}

TYPED_TEST_P(VpnPluginSuite, TheConfigurationReachesTheMainThreadTheFrameAfterItsLine) {
    VpnPlugin plugin;
    std::vector<std::vector<std::string>> answers;
    std::vector<int64_t> frames;
    std::thread::id answered_on;
    // Read before the request: asked in frame 7, the answer must come in frame 8.
    const int64_t asked_in = this->rt->time().frame;
    plugin.GetData(kPackage, [&](std::vector<std::string> list) {
        answers.push_back(std::move(list));
        frames.push_back(this->rt->time().frame);
        answered_on = std::this_thread::get_id();
    });
    ASSERT_TRUE(this->frames_until([&] { return !answers.empty(); }));
    // Extra frames, so that a repeated answer would show up in the count.
    this->rt->run_frames(3);
    ASSERT_EQ(answers.size(), 1u) << "one answer";
    EXPECT_EQ(answers[0], shipped_config()) << "26 texts in slot order";
    EXPECT_EQ(frames[0], asked_in + 1) << "the frame after the request, however slow the Java side";
    EXPECT_EQ(answered_on, std::this_thread::get_id());
    // The line was written on the Java thread, and reached the log whole
    // before the answer.
    const auto& lines = this->rt->log().lines();
    auto line = std::find_if(lines.begin(), lines.end(),
                             [](const LogLine& l) { return l.text == ">>>> callback success >> java.util.ArrayList"; });
    // Stops here if the line is missing, since the end iterator must not be dereferenced.
    ASSERT_NE(line, lines.end());
    EXPECT_LE(line->frame, frames[0]);
}

TYPED_TEST_P(VpnPluginSuite, AFailureAnswersAnEmptyListOrFalse) {
    this->plugin_setting("setAnswerMode", "fail");
    VpnPlugin plugin;
    // Optionals tell "no answer yet" from the empty list and the false that a failure gives; plain
    // variables would pass without any callback.
    std::optional<std::vector<std::string>> list;
    std::optional<bool> connected;
    plugin.GetData(kPackage, [&](std::vector<std::string> l) { list = std::move(l); });
    plugin.IsConnected([&](bool yes) { connected = yes; });
    ASSERT_TRUE(this->frames_until([&] { return list && connected; }));
    EXPECT_THAT(*list, ::testing::IsEmpty());
    EXPECT_FALSE(*connected);
    EXPECT_TRUE(logged(this->rt->log(),
                       ">>>> callback failure >> java.io.IOException: remote configuration refused for com.wrapline.game"));
    EXPECT_TRUE(logged(this->rt->log(), ">>>> callback failure >> java.io.IOException: connection state unavailable"));
}

TYPED_TEST_P(VpnPluginSuite, AnAnswerStillOnItsWayWhenTheBridgeEndsIsDropped) {
    // Holds the configuration answer back, so the bridge can end while it is pending.
    this->rt->main_thread().fix_answer_delay(VpnPluginAndroid::kConfigAnswer, 0.5);
    // An optional, so the plugin can be destroyed in mid-test while the runtime goes on.
    std::optional<VpnPlugin> plugin(std::in_place);
    int answers = 0;
    plugin->GetData(kPackage, [&](std::vector<std::string>) { ++answers; });
    this->rt->run_frames(5);
    plugin.reset();
    const auto started = std::chrono::steady_clock::now();
    // Runs on past the plugin's end to give a late answer its chance to arrive; an answer in the
    // first five frames would fail the zero count too.
    this->rt->run_frames(40);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "no frame waits for it";
    EXPECT_EQ(answers, 0);
    EXPECT_THAT(this->errors(), ::testing::IsEmpty());
}

// A new TYPED_TEST_P must be added to this list, or GoogleTest reports it as unregistered.
REGISTER_TYPED_TEST_SUITE_P(VpnPluginSuite, ThePluginObjectIsMadeWithTheListenerTheActivityAndTheAppText,
                            OperationsCallThePluginByMethodNameWithTheirArgumentsInOrder,
                            TheConfigurationReachesTheMainThreadTheFrameAfterItsLine, AFailureAnswersAnEmptyListOrFalse,
                            AnAnswerStillOnItsWayWhenTheBridgeEndsIsDropped);

}  // namespace wrapline::testing
