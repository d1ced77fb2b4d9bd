#pragma once
// A fixture for tests of a Java host over the Java side's classes (the
// activity holder, the stand-in plugin, the tests' relay): a host on a main
// thread of the test's own, records of what proxies saw, and each operation
// waited for. `World` makes the hosts (the JVM, or the in-process Java side
// with its C++ stand-ins):
//   std::unique_ptr<ThreadedJavaHost> make_host(MainThreadPoster, std::function<void()> before_start);

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/java/threaded_java_host.h"
#include "support/remote_config_slots.h"

namespace wrapline::testing {

inline constexpr const char* kHolder = "com.wrapline.host.GameActivityHolder";
inline constexpr const char* kPlugin = "com.myplugin.VpnPluginHelper";
inline constexpr const char* kListener = "com.myplugin.ConnectionListener";
inline constexpr const char* kCallback = "unified.vpn.sdk.Callback";
inline constexpr const char* kRelay = "com.wrapline.host.test.Relay";
inline const std::string kAppId = "com.example.vpnads";
inline const std::string kPackage = "com.wrapline.game";

// Generous: only a broken host ever waits this long.
inline constexpr auto kPatience = std::chrono::seconds(30);

// A proxy argument as a short text: "null", "true", "[a, b]", "<java.io.IOException>".
inline std::string value_text(const JavaValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return "null";
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* list = std::get_if<JavaTextList>(&v)) {
        std::string out = "[";
        for (size_t k = 0; k < list->items.size(); ++k) out += (k ? ", " : "") + list->items[k];
        return out + "]";
    }
    return "<" + std::get<JavaObjectText>(v).class_name + ">";
}

// "onVpnStateSuccess(CONNECTED)"; lists by their length, to keep lines short.
inline std::string call_text(const JavaProxyCall& call) {
    std::string out = call.method + "(";
    for (size_t k = 0; k < call.args.size(); ++k) {
        if (k) out += ", ";
        auto* list = std::get_if<JavaTextList>(&call.args[k]);
        out += list ? "list of " + std::to_string(list->items.size()) : value_text(call.args[k]);
    }
    return out + ")";
}

// A main-thread queue without a runtime; `run` is a frame's step 1.
class TestMainThread {
public:
    MainThreadQueue& queue() { return queue_; }
    MainThreadPoster poster() const { return queue_.poster(); }
    void run() { queue_.run_due(); }
    // Runs step 1 over and over until `ready` holds; false if it never does.
    bool run_until(const std::function<bool()>& ready) {
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            run();
            if (ready()) return true;
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    GameTime time_;
    Log log_;
    MainThreadQueue queue_{time_, log_};
};

// What a proxy's handler saw, from whichever thread called it.
class ProxyCalls {
public:
    struct Seen {
        JavaProxyCall call;
        std::thread::id thread;
    };

    JavaProxyHandler handler() {
        return [this](const JavaProxyCall& call) {
            std::lock_guard lock(mutex_);
            seen_.push_back({call, std::this_thread::get_id()});
            arrived_.notify_all();
        };
    }
    bool wait_for(size_t count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, kPatience, [&] { return seen_.size() >= count; });
    }
    std::vector<Seen> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (auto& s : seen()) out.push_back(call_text(s.call));
        return out;
    }
    size_t count() {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Seen> seen_;
};

// The texts of content/remote-config.json in slot order.
inline std::vector<std::string> shipped_config() {
    std::ifstream in(WRAPLINE_SOURCE_DIR "/content/remote-config.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<std::string> out;
    for (const std::string& slot : remote_config_slots()) out.push_back(doc.at(slot).get<std::string>());
    return out;
}

inline std::string shipped_config_path() { return WRAPLINE_SOURCE_DIR "/content/remote-config.json"; }

template <class World>
class JavaHostTest : public ::testing::Test {
protected:
    struct Outcome {
        std::optional<JavaError> error;
    };

    void SetUp() override {
        host_ = world_.make_host(main_.poster(), {});
        EXPECT_EQ(call_static(kPlugin, "setAnswerMode", {std::string("answer")}), std::nullopt);
        EXPECT_EQ(call_static(kPlugin, "setConfigSource", {shipped_config_path()}), std::nullopt);
    }
    void TearDown() override { host_.reset(); }

    JavaHost& host() { return *host_; }
    size_t live_handles() const { return host_->live_handles(); }

    // A handler's record that outlives every host of the test.
    ProxyCalls& recorder() { return recorders_.emplace_back(); }

    static JavaDone track(Outcome& o) {
        return [&o](JavaError error) { o.error = std::move(error); };
    }
    JavaError wait(Outcome& o) {
        EXPECT_TRUE(main_.run_until([&] { return o.error.has_value(); })) << "no outcome reached the main thread";
        return o.error.value_or("no outcome");
    }

    // Each operation, waited for.
    JavaError call(JavaHandle target, const std::string& method, JavaArgs args) {
        Outcome o;
        host().call(target, method, std::move(args), track(o));
        return wait(o);
    }
    JavaError call_static(const std::string& class_name, const std::string& method, JavaArgs args) {
        Outcome o;
        host().call_static(class_name, method, std::move(args), track(o));
        return wait(o);
    }
    // An object-returning call, waited for: the handle it gave at once, and
    // the outcome's error and result.
    struct Returned {
        JavaHandle handle;
        JavaError error;
        JavaHandle result;
    };
    Returned call_object(JavaHandle target, const std::string& method, JavaArgs args) {
        Outcome o;
        Returned r;
        r.handle = host().call_object(target, method, std::move(args), [&](JavaError error, JavaHandle result) {
            r.result = result;
            o.error = std::move(error);
        });
        r.error = wait(o);
        return r;
    }
    JavaHandle make(const std::string& class_name, JavaArgs args) {
        Outcome o;
        JavaHandle h = host().create(class_name, std::move(args), track(o));
        EXPECT_EQ(wait(o), std::nullopt) << "new " << class_name;
        return h;
    }
    JavaHandle proxy(const std::string& interface_name, ProxyCalls& calls) {
        Outcome o;
        JavaHandle h = host().implement(interface_name, calls.handler(), track(o));
        EXPECT_EQ(wait(o), std::nullopt) << "proxy for " << interface_name;
        return h;
    }
    JavaHandle activity() {
        Outcome o;
        JavaHandle h = host().static_field(kHolder, "currentActivity", track(o));
        EXPECT_EQ(wait(o), std::nullopt);
        return h;
    }
    // The stand-in plugin, reporting to `listener`.
    JavaHandle plugin(ProxyCalls& listener) {
        return make(kPlugin, {proxy(kListener, listener), activity(), kAppId});
    }

    World world_;
    TestMainThread main_;
    std::deque<ProxyCalls> recorders_;  // before the host: handlers end with it
    std::unique_ptr<ThreadedJavaHost> host_;
};

}  // namespace wrapline::testing
