/*
 * Turns calls on the plugin and the relay into work for the Java side's thread, so answers reach a
 * listener or callback from there, while the activity and its package managers reply within the
 * call. StandInPluginSettings is shared by all plugins made through one InProcessStandIns and
 * decides whether answers succeed, fail or wait for releaseHeldAnswers. define() registers
 * everything and has to run before a host looks the classes up. The registered bodies keep
 * references to the InProcessStandIns and the InProcessJava, so both must outlive their last use.
 */
#pragma once
// The Java side's classes as C++ stand-ins for the in-process host: the
// activity holder and stand-in activity, the stand-in plugin with its
// settings and interfaces, and the tests' relay. Each answers like its Java
// twin (java/, tests/java/), so one suite of tests runs over both hosts.

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/java/in_process_java.h"
#include "support/remote_config_slots.h"

namespace wrapline::testing {

using K = InProcessKind;

// Thrown by a stand-in the way Java code throws; the host reports
// "<method> threw java.lang.IllegalArgumentException: why".
[[noreturn]] inline void throw_java(const std::string& java_class, const std::string& why) {
    // A runtime_error carries text alone, so the Java class travels as the start of it:
    // "java.lang.IllegalArgumentException: initSDK needs a url".
    throw std::runtime_error(java_class + ": " + why);
}

// An exception object, as the stand-ins hand one to failure().
class StandInThrowable : public InProcessObject {
public:
    StandInThrowable(std::string class_name, std::string message)
        : InProcessObject(std::move(class_name)), message_(std::move(message)) {}
    // The same form as Java's Throwable.toString(), for example "java.io.IOException: connection
    // state unavailable".
    std::string text() const override { return class_name() + ": " + message_; }

private:
    std::string message_;
};

// The packages the stand-in activity counts as installed, shared with the
// package managers it hands out.
struct StandInInstalled {
    // Guards packages for the activity's setter and text() as well as for has(); mutable so that
    // the const has() can lock it.
    mutable std::mutex mutex;
    std::vector<std::string> packages;
    bool has(const std::string& name) const {
        std::lock_guard lock(mutex);
        return std::find(packages.begin(), packages.end(), name) != packages.end();
    }
};

class StandInIntent : public InProcessObject {
public:
    explicit StandInIntent(std::string package) : InProcessObject("com.wrapline.host.StandInIntent"), package_(package) {}
    std::string text() const override { return "Intent { launch " + package_ + " }"; }

private:
    std::string package_;
};

class StandInPackageManager : public InProcessObject {
public:
    // The lambda shares ownership of the list instead of copying the names, so a manager handed
    // out earlier sees later setInstalledPackages calls and stays usable after the activity is
    // gone.
    explicit StandInPackageManager(std::shared_ptr<const StandInInstalled> installed)
        : InProcessObject("com.wrapline.host.StandInPackageManager") {
        define_function("getLaunchIntentForPackage", {K::Text}, [installed](const InProcessArgs& a) -> InProcessRef {
            const auto& name = std::get<std::string>(a[0]);
            // Android's own getLaunchIntentForPackage also answers null for a package it cannot
            // launch, so callers meet the same case here.
            if (!installed->has(name)) return nullptr;
            return std::make_shared<StandInIntent>(name);
        });
    }
};

class StandInActivity : public InProcessObject {
public:
    StandInActivity() : InProcessObject("com.wrapline.host.StandInActivity") {
        define_method("setInstalledPackages", {K::TextList}, [this](const InProcessArgs& a) {
            std::lock_guard lock(installed_->mutex);
            // Replaces the whole list: setting {"a"} and then {"b"} leaves only "b" installed.
            installed_->packages = std::get<std::vector<std::string>>(a[0]);
        });
        define_function("getPackageManager", {}, [this](const InProcessArgs&) -> InProcessRef {
            return std::make_shared<StandInPackageManager>(installed_);
        });
    }
    std::string text() const override {
        std::lock_guard lock(installed_->mutex);
        std::string out = "StandInActivity[";
        // The separator goes before each name but the first: "a" and "b" give "StandInActivity[a,
        // b]", and no packages give "StandInActivity[]".
        for (size_t i = 0; i < installed_->packages.size(); ++i) out += (i ? ", " : "") + installed_->packages[i];
        return out + "]";
    }

private:
    std::shared_ptr<StandInInstalled> installed_ = std::make_shared<StandInInstalled>();
};

// The plugin's class-wide settings (its static fields in Java).
struct StandInPluginSettings {
    // Guards the three fields below. They are set by static calls and read by plugin calls, which
    // may come from different threads.
    std::mutex mutex;
    std::string config_source;
    // One of "answer", "fail" or "hold"; setAnswerMode refuses other words, so the code that reads
    // it needs no default case.
    std::string answer_mode = "answer";
    // Answers made in "hold" mode, in call order, until releaseHeldAnswers hands them over.
    std::vector<std::function<void()>> held;
};

// The 26 texts of a configuration file in slot order; throws the failure text.
inline std::vector<std::string> read_remote_config(const std::string& location) {
    if (location.empty()) throw std::runtime_error("no remote configuration location is set");
    std::ifstream in(location);
    if (!in) throw std::runtime_error("cannot read remote configuration " + location);
    // With exceptions off, unparsable text gives a discarded value, which is not an object. Broken
    // JSON and valid JSON of another shape, such as a list, therefore end in the same "bad JSON"
    // failure.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) throw std::runtime_error("remote configuration " + location + ": bad JSON");
    std::vector<std::string> out;
    // The slot list sets the order, not the file, and extra keys are ignored. The first slot that
    // is missing or not a string fails the whole read, so a caller never gets a partial list.
    for (const std::string& slot : remote_config_slots()) {
        if (!doc.contains(slot) || !doc[slot].is_string())
            throw std::runtime_error("remote configuration " + location + " has no " + slot);
        out.push_back(doc[slot].get<std::string>());
    }
    return out;
}

// Has to be owned by a shared_ptr before its methods are called, since self() relies on it. The
// method bodies capture the bare this, because a shared_ptr kept inside the object's own table
// would keep it alive for good; the work they queue captures self() where it needs the plugin,
// which then lives until that answer has run.
class StandInPlugin : public InProcessObject, public std::enable_shared_from_this<StandInPlugin> {
public:
    StandInPlugin(InProcessJava& java, StandInPluginSettings& settings, InProcessRef listener)
        : InProcessObject("com.myplugin.VpnPluginHelper"), java_(java), settings_(settings), listener_(listener) {
        define_method("initSDK", {K::Text, K::Text}, [](const InProcessArgs& a) {
            // Thrown within the call itself, so the caller gets this error directly and the
            // listener hears nothing. The second text is not looked at.
            if (std::get<std::string>(a[0]).empty()) throw_java("java.lang.IllegalArgumentException", "initSDK needs a url");
        });
        define_method("loginToVPN", {}, [this](const InProcessArgs&) {
            // The mode is read when the call is made, not when the answer runs. A login made in
            // "hold" mode is thus a success, even if the mode is "fail" by the time it is
            // released.
            const bool fail = failing();
            answer([self = self(), fail] {
                self->tell("showLoginProgress");
                if (fail) self->tell("onError", {std::string("login refused")});
                // Sent on both paths: a refused login gives showLoginProgress, onError,
                // onLoggedInStatus(false), hideLoginProgress, in that order.
                self->tell("onLoggedInStatus", {!fail});
                self->tell("hideLoginProgress");
            });
        });
        define_method("isConnected", {K::Object}, [this](const InProcessArgs& a) {
            const bool fail = failing();
            answer([self = self(), fail, callback = std::get<InProcessRef>(a[0])] {
                if (fail)
                    callback->call("failure", {failure("connection state unavailable")});
                else
                    callback->call("success", {bool(self->connected_)});
            });
        });
        define_method("connectToVpn", {}, [this](const InProcessArgs&) {
            const bool fail = failing();
            answer([self = self(), fail] {
                self->tell("showConnectProgress");
                if (fail) {
                    self->tell("onError", {std::string("connection refused")});
                } else {
                    // Set before the listener is told, so the state already agrees with
                    // "CONNECTED" when that message arrives. A refused connection leaves the state
                    // as it was.
                    self->connected_ = true;
                    self->tell("onVpnStateSuccess", {std::string("CONNECTED")});
                }
                self->tell("hideConnectProgress");
            });
        });
        define_method("chooseServer", {}, [this](const InProcessArgs&) {
            answer([self = self()] {
                // Goes round 1, 2, 3: from the initial 1 the first choice is 1 % 3 + 1 = 2, then
                // 3, then 3 % 3 + 1 = 1. The first server reported is therefore "sim-server-2".
                self->server_ = self->server_ % 3 + 1;
                self->tell("updateServer", {"sim-server-" + std::to_string(self->server_)});
            });
        });
        // Does not ask failing(), and neither does chooseServer, so both succeed in "fail" mode
        // too; only "hold" affects them.
        define_method("disconnectFromVnp", {}, [this](const InProcessArgs&) {
            answer([self = self()] {
                self->connected_ = false;
                self->tell("onVpnStateSuccess", {std::string("IDLE")});
            });
        });
        define_method("getData", {K::Text, K::Object}, [this](const InProcessArgs& a) {
            // An empty why marks success. Each failure text thrown for a fetch is non-empty, and a
            // new one must be as well, or it would be delivered as a success without texts.
            fetch(std::get<std::string>(a[0]), [callback = std::get<InProcessRef>(a[1])](auto texts, auto why) {
                if (why.empty())
                    callback->call("success", {texts});
                else
                    callback->call("failure", {failure(why)});
            });
        });
        // Same name as the method above, told apart by its parameters; this form answers through
        // the plugin's listener instead of a callback.
        define_method("getData", {K::Text}, [this](const InProcessArgs& a) {
            fetch(std::get<std::string>(a[0]), [self = self()](auto texts, auto why) {
                if (why.empty())
                    self->tell("onResponse", {texts});
                else
                    self->tell("onError", {"java.io.IOException: " + why});
            });
        });
    }

private:
    static InProcessRef failure(const std::string& why) {
        return std::make_shared<StandInThrowable>("java.io.IOException", why);
    }
    std::shared_ptr<StandInPlugin> self() { return shared_from_this(); }
    void tell(const std::string& method, InProcessArgs args = {}) { listener_->call(method, args); }
    bool failing() {
        std::lock_guard lock(settings_.mutex);
        return settings_.answer_mode == "fail";
    }
    // Answers on the Java side's thread, or later when the settings hold answers.
    void answer(std::function<void()> work) {
        // Held over both the mode check and the push, so a mode change or a release cannot slip in
        // between them.
        std::lock_guard lock(settings_.mutex);
        if (settings_.answer_mode == "hold")
            settings_.held.push_back(std::move(work));
        else
            java_.run_on_java_thread(std::move(work));
    }
    template <class Deliver>
    void fetch(const std::string& package_name, Deliver deliver) {
        // Takes and drops the settings lock by itself. Calling it inside the block below would
        // lock the same non-recursive mutex twice.
        const bool fail = failing();
        std::string source;
        {
            std::lock_guard lock(settings_.mutex);
            // Copied at the call, so a later setConfigSource does not redirect a fetch already
            // queued or held. The file itself is opened only when the answer runs, so its content
            // is that of the later moment.
            source = settings_.config_source;
        }
        answer([fail, source, package_name, deliver] {
            std::vector<std::string> texts;
            std::string why;
            // The failure has to become an answer here: the Java side's loop catches nothing, and
            // an exception leaving the work would end the process.
            try {
                if (fail) throw std::runtime_error("remote configuration refused for " + package_name);
                texts = read_remote_config(source);
            } catch (const std::exception& e) {
                why = e.what();
            }
            // Runs once on either path; texts is still empty when why is set, as the assignment
            // happens only after a complete read.
            deliver(texts, why);
        });
    }

    InProcessJava& java_;
    StandInPluginSettings& settings_;
    InProcessRef listener_;
    std::atomic<bool> connected_{false};
    std::atomic<int> server_{1};
};

// Calls its target (a proxy) from the Java side's thread with what it was handed.
class StandInRelay : public InProcessObject {
public:
    StandInRelay(InProcessJava& java, InProcessRef target) : InProcessObject("com.wrapline.host.test.Relay") {
        // Makes four overloads of send: the method name alone, then with one, two or three further
        // arguments of any kind.
        for (size_t n = 0; n <= 3; ++n) {
            std::vector<K> params(n + 1, K::Any);
            params[0] = K::Text;
            define_method("send", params, [&java, target](const InProcessArgs& a) {
                // Copied because the work runs later, when the caller's arguments may be gone.
                // send("onError", "x") becomes call("onError", {"x"}) on the target.
                InProcessArgs rest(a.begin() + 1, a.end());
                java.run_on_java_thread([target, method = std::get<std::string>(a[0]), rest] {
                    // A relay built over null accepts sends and drops them.
                    if (target) target->call(method, rest);
                });
            });
        }
    }
};

// The classes, under their Java names.
struct InProcessStandIns {
    StandInPluginSettings plugin;

    void define(InProcessJava& java) {
        java.define_interface("com.myplugin.ConnectionListener");
        java.define_interface("unified.vpn.sdk.Callback");
        // Made once, so each read of the field gives the same activity, and packages set through
        // one host are still there for the next.
        java.define_static_field("com.wrapline.host.GameActivityHolder", "currentActivity",
                                 std::make_shared<StandInActivity>());
        java.define_constructor("com.myplugin.VpnPluginHelper", {K::Object, K::Any, K::Text},
                                [this, &java](const InProcessArgs& a) -> InProcessRef {
                                    auto listener = std::get<InProcessRef>(a[0]);
                                    // Refused here so that tell() can use the listener without a
                                    // null check. The other two arguments must be present but are
                                    // not used.
                                    if (!listener)
                                        throw_java("java.lang.IllegalArgumentException",
                                                   "VpnPluginHelper needs a listener");
                                    return std::make_shared<StandInPlugin>(java, plugin, listener);
                                });
        java.define_static_method("com.myplugin.VpnPluginHelper", "setConfigSource", {K::Text},
                                  [this](const InProcessArgs& a) {
                                      std::lock_guard lock(plugin.mutex);
                                      plugin.config_source = std::get<std::string>(a[0]);
                                  });
        java.define_static_method("com.myplugin.VpnPluginHelper", "setAnswerMode", {K::Text},
                                  [this](const InProcessArgs& a) {
                                      const auto& mode = std::get<std::string>(a[0]);
                                      // Checked before anything is stored, so an unknown word
                                      // leaves the current mode as it was.
                                      if (mode != "answer" && mode != "fail" && mode != "hold")
                                          throw_java("java.lang.IllegalArgumentException", "unknown answer mode " + mode);
                                      std::lock_guard lock(plugin.mutex);
                                      // Leaving "hold" does not release what is already held.
                                      // Those answers wait for releaseHeldAnswers, and newer ones
                                      // may overtake them.
                                      plugin.answer_mode = mode;
                                  });
        java.define_static_method("com.myplugin.VpnPluginHelper", "releaseHeldAnswers", {},
                                  [this, &java](const InProcessArgs&) {
                                      std::vector<std::function<void()>> due;
                                      {
                                          std::lock_guard lock(plugin.mutex);
                                          // Emptying the list under the lock means no answer is
                                          // released twice. The handover then runs unlocked, in
                                          // the order the answers were held, and works even while
                                          // the mode is still "hold".
                                          due.swap(plugin.held);
                                      }
                                      for (auto& work : due) java.run_on_java_thread(std::move(work));
                                  });
        java.define_constructor("com.wrapline.host.test.Relay", {K::Object}, [&java](const InProcessArgs& a) {
            return std::make_shared<StandInRelay>(java, std::get<InProcessRef>(a[0]));
        });
    }
};

}  // namespace wrapline::testing
