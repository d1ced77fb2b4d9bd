/*
 * Drives a Java host through typed tests: operations are queued on the host, their completions run
 * when the test pumps its main-thread queue, and proxy calls are recorded from another thread. A
 * test therefore waits in two ways, with wait() for an operation's outcome and with wait_for() for
 * a proxy's record. Handles are given at once, ahead of the objects behind them, so a failure
 * shows up in a completion or in a later use of the handle. The plugin's answer mode and
 * configuration source are static on the Java side and reach across hosts; SetUp sets both again
 * before a test body runs.
 */
#pragma once
// One suite for every Java host: the operations, their errors, handles,
// proxies and threads. Instantiate it with the host's world (see
// java_host_fixture.h).

#include <future>
#include <mutex>
#include <thread>

#include "engine/runtime.h"
#include "support/java_host_fixture.h"
#include "support/test_components.h"

namespace wrapline::testing {

// The base depends on World, so the tests reach its members through `this->` and its types through
// `typename TestFixture::`; plain names would not be looked up there.
template <class World>
class JavaHostSuite : public JavaHostTest<World> {};

// Has to come before the first TYPED_TEST_P. The world is chosen later, by whoever instantiates
// the suite.
TYPED_TEST_SUITE_P(JavaHostSuite);

// Holds the Java side at its start with a gate, queues three operations that depend on one
// another, and checks that their handles come back while their outcomes do not.
TYPED_TEST_P(JavaHostSuite, CallsReturnBeforeTheJavaSideStarts) {
    std::promise<void> gate;
    // Shared, because the start callback is a std::function and must be copyable, which a lambda
    // holding a plain std::future is not.
    std::shared_future<void> opened = gate.get_future().share();
    // A second host beside the fixture's, posting to the same main-thread queue. Until set_value
    // below, its start callback blocks in wait().
    auto held = this->world_.make_host(this->main_.poster(), [opened] { opened.wait(); });
    ProxyCalls& listener = this->recorder();
    typename TestFixture::Outcome field, proxy, made;
    JavaHandle activity = held->static_field(kHolder, "currentActivity", this->track(field));
    JavaHandle sink = held->implement(kListener, listener.handler(), this->track(proxy));
    // `sink` and `activity` go in as arguments though neither object exists yet: a handle stands
    // for the result of an operation queued earlier.
    JavaHandle plugin = held->create(kPlugin, {sink, activity, kAppId}, this->track(made));
    // Every call came back while the Java side was still held; nothing has an outcome yet.
    EXPECT_FALSE(activity.is_null() || sink.is_null() || plugin.is_null());
    // One pass of the queue would deliver a completion posted too early, so the empty outcomes
    // below mean that none was posted, not just that none was run.
    this->main_.run();
    // An EXPECT and not an ASSERT, like the check before it: returning here would skip set_value
    // and destroy `held` while its start callback still waits on the gate.
    EXPECT_FALSE(field.error || proxy.error || made.error);
    gate.set_value();
    // The plugin was queued last, so once its outcome is in, the other two should be as well and
    // their waits end at once.
    EXPECT_EQ(this->wait(made), std::nullopt);
    EXPECT_EQ(this->wait(field), std::nullopt);
    EXPECT_EQ(this->wait(proxy), std::nullopt);
}

// Queues six operations without waiting between them, then compares the order of their completions
// with the order of the calls.
TYPED_TEST_P(JavaHostSuite, CompletionsReachTheMainThreadInCallOrder) {
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    // The completion takes `label` by value because it runs long after `note` has returned; the
    // two vectors belong to the test body and are shared by reference.
    auto note = [&](std::string label) {
        return [&order, &threads, label](JavaError error) {
            order.push_back(label + (error ? " failed" : ""));
            threads.push_back(std::this_thread::get_id());
        };
    };
    JavaHandle activity = this->host().static_field(kHolder, "currentActivity", note("field"));
    // A failure in the middle of the queue: its completion must keep its place, and the operations
    // behind it must still succeed.
    this->host().create("com.nope.Missing", {}, note("missing"));
    ProxyCalls& calls = this->recorder();
    JavaHandle sink = this->host().implement(kListener, calls.handler(), note("proxy"));
    JavaHandle plugin = this->host().create(kPlugin, {sink, activity, kAppId}, note("plugin"));
    this->host().call(plugin, "chooseServer", {}, note("call"));
    // Queued right behind the call on the same handle. The call must still find its object, so the
    // release may not overtake it.
    this->host().release(plugin, note("release"));
    ASSERT_TRUE(this->main_.run_until([&] { return order.size() == 6; }));
    EXPECT_EQ(order, (std::vector<std::string>{"field", "missing failed", "proxy", "plugin", "call", "release"}));
    // The queue is pumped by run_until on the test's own thread, so that is the thread the
    // completions must have recorded.
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Creates the plugin once with good arguments, then shows the three points at which a creation can
// fail here: the argument count, the argument kinds and the constructor's own check.
TYPED_TEST_P(JavaHostSuite, CreatesObjectsFromArgumentLists) {
    ProxyCalls& listener = this->recorder();
    JavaHandle sink = this->proxy(kListener, listener);
    JavaHandle activity = this->activity();
    typename TestFixture::Outcome o;
    JavaHandle plugin = this->host().create(kPlugin, {sink, activity, kAppId}, this->track(o));
    EXPECT_EQ(this->wait(o), std::nullopt);
    EXPECT_FALSE(plugin.is_null());

    struct Case {
        const char* what;
        JavaArgs args;
        std::string error;
    };
    // The second row has the right count, three, but a flag where the text belongs, so no
    // constructor fits. In the third a null handle fits an object parameter, so the constructor
    // does run, and throws. The texts are matched as parts of the error, not as the whole.
    const std::vector<Case> cases = {
        {"no arguments", {}, "no constructor with 0 arguments in com.myplugin.VpnPluginHelper"},
        {"a flag for the text", {sink, activity, true}, "no constructor taking (object, object, flag)"},
        {"a null listener", {JavaHandle{}, activity, kAppId},
         "new com.myplugin.VpnPluginHelper threw java.lang.IllegalArgumentException: VpnPluginHelper needs a listener"},
    };
    for (const Case& c : cases) {
        typename TestFixture::Outcome bad;
        this->host().create(kPlugin, c.args, this->track(bad));
        // If the creation wrongly succeeds, value_or puts "no error" in the failure message in
        // place of an empty optional.
        EXPECT_THAT(this->wait(bad).value_or("no error"), ::testing::HasSubstr(c.error)) << c.what;
    }
}

// Sends values of different kinds through the relay to a proxy, and compares what the handler
// received with what was sent.
TYPED_TEST_P(JavaHostSuite, ProxyArgumentsAreCopiedOnTheJavaThread) {
    ProxyCalls& calls = this->recorder();
    JavaHandle callback = this->proxy(kCallback, calls);
    // The relay's `send` takes a method name and then that method's arguments, and calls it on the
    // proxy. So `send("success", x)` should arrive as `success(x)`.
    JavaHandle relay = this->make(kRelay, {callback});
    JavaHandle activity = this->activity();

    struct Case {
        const char* what;
        JavaArg arg;
        JavaValue expected;
    };
    // The first text holds characters of two, three and four bytes, so a conversion that handles
    // only the shorter ones fails here. The first list has an empty text in its middle, which must
    // stay an item of its own. Expected lists carry their Java class as well, and a null handle
    // arrives as monostate.
    const std::vector<Case> cases = {
        {"a text, beyond ASCII", std::string("h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9D\x84\x9E"),
         std::string("h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9D\x84\x9E")},
        {"an empty text", std::string(), std::string()},
        {"a flag", true, true},
        {"an integer past 32 bits", int64_t(-9000000000), int64_t(-9000000000)},
        {"a list of texts", std::vector<std::string>{"a", "", "c"}, JavaTextList{{"a", "", "c"}, "java.util.ArrayList"}},
        {"an empty list", std::vector<std::string>{}, JavaTextList{{}, "java.util.ArrayList"}},
        {"null", JavaHandle{}, std::monostate{}},
    };
    // The recorder keeps adding to one list, so case i is record i and needs i + 1 records to be
    // in. The waits are ASSERTs because seen()[i] would otherwise read past the end.
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_EQ(this->call(relay, "send", {std::string("success"), cases[i].arg}), std::nullopt) << cases[i].what;
        ASSERT_TRUE(calls.wait_for(i + 1)) << cases[i].what;
        ProxyCalls::Seen seen = calls.seen()[i];
        EXPECT_EQ(seen.call.method, "success");
        ASSERT_EQ(seen.call.args.size(), 1u);
        EXPECT_EQ(seen.call.args[0], cases[i].expected) << cases[i].what << ": " << value_text(seen.call.args[0]);
        EXPECT_NE(seen.thread, std::this_thread::get_id()) << "handlers run on the Java thread";
    }

    // Another object arrives as its text form and class.
    ASSERT_EQ(this->call(relay, "send", {std::string("success"), activity}), std::nullopt);
    // Seven cases came before, so this object is the eighth record and the last one in the copy
    // taken below.
    ASSERT_TRUE(calls.wait_for(cases.size() + 1));
    // Kept in a variable because `object` points into it; seen() returns a copy, and a pointer
    // into a temporary would dangle after the statement.
    const std::vector<ProxyCalls::Seen> seen = calls.seen();
    auto* object = std::get_if<JavaObjectText>(&seen.back().call.args.at(0));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->class_name, "com.wrapline.host.StandInActivity");
    EXPECT_THAT(object->text, ::testing::StartsWith("StandInActivity["));

    // Several arguments of several kinds, in order.
    ProxyCalls& listener = this->recorder();
    // The same relay class over another interface, this time with a method of three arguments.
    JavaHandle to_listener = this->make(kRelay, {this->proxy(kListener, listener)});
    ASSERT_EQ(this->call(to_listener, "send",
                         {std::string("updateRemainingTraffic"), true, std::string("1 MB"), std::string("10 MB")}),
              std::nullopt);
    ASSERT_TRUE(listener.wait_for(1));
    EXPECT_EQ(listener.texts(), (std::vector<std::string>{"updateRemainingTraffic(true, 1 MB, 10 MB)"}));
}

// Asks for the configuration through a callback and compares the answer with the file SetUp named
// as its source, item by item in slot order.
TYPED_TEST_P(JavaHostSuite, ConfigurationAnswersOnAJavaThreadInSlotOrder) {
    ProxyCalls& listener = this->recorder();
    ProxyCalls& answers = this->recorder();
    JavaHandle plugin = this->plugin(listener);
    ASSERT_EQ(this->call(plugin, "getData", {kPackage, this->proxy(kCallback, answers)}), std::nullopt);
    ASSERT_TRUE(answers.wait_for(1));
    // A copy of the record, so `list` below stays valid whatever the recorder does next.
    ProxyCalls::Seen seen = answers.seen()[0];
    EXPECT_EQ(seen.call.method, "success");
    EXPECT_NE(seen.thread, std::this_thread::get_id());
    ASSERT_EQ(seen.call.args.size(), 1u);
    auto* list = std::get_if<JavaTextList>(&seen.call.args[0]);
    ASSERT_NE(list, nullptr) << value_text(seen.call.args[0]);
    EXPECT_EQ(list->items, shipped_config());
    EXPECT_EQ(list->class_name, "java.util.ArrayList");
}

// Calls getData with one and with two arguments and tells the overloads apart by which proxy gets
// the answer.
TYPED_TEST_P(JavaHostSuite, OverloadsAreChosenByArgumentCount) {
    ProxyCalls& listener = this->recorder();
    ProxyCalls& answers = this->recorder();
    JavaHandle plugin = this->plugin(listener);
    // Two arguments: the answer goes to the callback; one: to the listener.
    ASSERT_EQ(this->call(plugin, "getData", {kPackage, this->proxy(kCallback, answers)}), std::nullopt);
    ASSERT_EQ(this->call(plugin, "getData", {kPackage}), std::nullopt);
    // Answers come in order on one thread, so once this one is in, the others are.
    ASSERT_EQ(this->call(plugin, "chooseServer", {}), std::nullopt);
    // Two listener records are due: onResponse from the one-argument getData, then updateServer
    // from chooseServer. The 26 in the texts is the length of the list, one item for each slot, so
    // it changes when a slot is added or removed.
    ASSERT_TRUE(listener.wait_for(2));
    EXPECT_EQ(answers.texts(), (std::vector<std::string>{"success(list of 26)"}));
    EXPECT_EQ(listener.texts(), (std::vector<std::string>{"onResponse(list of 26)", "updateServer(sim-server-2)"}));
}

// Makes the configuration request fail in three ways and checks that the callback's failure method
// gets a java.io.IOException, described by its class and text.
TYPED_TEST_P(JavaHostSuite, FailureReachesTheHandlerWithItsTextForm) {
    const std::string missing = "/nonexistent/wrapline/remote-config.json";
    // The process id keeps test processes that run at the same time from writing the same file.
    const std::string partial = "/tmp/wrapline-java-partial-" + std::to_string(getpid()) + ".json";
    {
        nlohmann::json doc = nlohmann::json::object();
        for (const std::string& slot : remote_config_slots())
            if (slot != "UltimateOffer") doc[slot] = "x";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the plugin reads it.
        std::ofstream(partial) << doc.dump();
    }
    struct Case {
        const char* what;
        std::string mode, source, text;
    };
    // A row gives the mode, the source and a part of the expected error. In the second row the
    // missing path is also the expected text, so the error must name the file.
    const std::vector<Case> cases = {
        {"told to fail", "fail", shipped_config_path(), "remote configuration refused for com.wrapline.game"},
        {"no such file", "answer", missing, missing},
        {"a slot missing", "answer", partial, "has no UltimateOffer"},
    };
    ProxyCalls& listener = this->recorder();
    JavaHandle plugin = this->plugin(listener);
    for (const Case& c : cases) {
        // Mode and source are both set for each case, so no row depends on what the one before it
        // left. They are static and act on the plugin made before the loop.
        ASSERT_EQ(this->call_static(kPlugin, "setAnswerMode", {c.mode}), std::nullopt);
        ASSERT_EQ(this->call_static(kPlugin, "setConfigSource", {c.source}), std::nullopt);
        // A fresh recorder for each case, so record 0 is this case's answer.
        ProxyCalls& answers = this->recorder();
        ASSERT_EQ(this->call(plugin, "getData", {kPackage, this->proxy(kCallback, answers)}), std::nullopt);
        ASSERT_TRUE(answers.wait_for(1)) << c.what;
        JavaProxyCall got = answers.seen()[0].call;
        EXPECT_EQ(got.method, "failure") << c.what;
        ASSERT_EQ(got.args.size(), 1u);
        auto* error = std::get_if<JavaObjectText>(&got.args[0]);
        ASSERT_NE(error, nullptr) << c.what << ": " << value_text(got.args[0]);
        EXPECT_EQ(error->class_name, "java.io.IOException") << c.what;
        EXPECT_THAT(error->text, ::testing::StartsWith("java.io.IOException: ")) << c.what;
        EXPECT_THAT(error->text, ::testing::HasSubstr(c.text)) << c.what;
    }
    std::remove(partial.c_str());
}

// Walks the plugin through login, connection, server choice and disconnection, and checks the
// exact sequence of listener reports.
TYPED_TEST_P(JavaHostSuite, VpnOperationsReportThroughTheListener) {
    ProxyCalls& listener = this->recorder();
    ProxyCalls& answers = this->recorder();
    JavaHandle plugin = this->plugin(listener);
    JavaHandle callback = this->proxy(kCallback, answers);
    for (const char* method : {"loginToVPN", "connectToVpn"}) ASSERT_EQ(this->call(plugin, method, {}), std::nullopt);
    // Asked once after connecting and once after disconnecting, so the two answers differ: true,
    // then false.
    ASSERT_EQ(this->call(plugin, "isConnected", {callback}), std::nullopt);
    for (const char* method : {"chooseServer", "disconnectFromVnp"}) ASSERT_EQ(this->call(plugin, method, {}), std::nullopt);
    ASSERT_EQ(this->call(plugin, "isConnected", {callback}), std::nullopt);
    // The second answer is asked for after the disconnection, and reports come in order on one
    // thread, so when it is in, the eight listener reports before it are too and need no wait of
    // their own.
    ASSERT_TRUE(answers.wait_for(2));
    EXPECT_EQ(listener.texts(),
              (std::vector<std::string>{"showLoginProgress()", "onLoggedInStatus(true)", "hideLoginProgress()",
                                        "showConnectProgress()", "onVpnStateSuccess(CONNECTED)", "hideConnectProgress()",
                                        "updateServer(sim-server-2)", "onVpnStateSuccess(IDLE)"}));
    EXPECT_EQ(answers.texts(), (std::vector<std::string>{"success(true)", "success(false)"}));

    // Told to fail, the connection reports an error between the progress calls.
    ASSERT_EQ(this->call_static(kPlugin, "setAnswerMode", {std::string("fail")}), std::nullopt);
    ASSERT_EQ(this->call(plugin, "connectToVpn", {}), std::nullopt);
    // Eight reports from above plus three from the failed connection make eleven.
    ASSERT_TRUE(listener.wait_for(11));
    // Held in a variable because the range below needs begin and end of the same vector, and
    // texts() builds a new one on each call. The first eight entries were checked already and are
    // skipped.
    auto texts = listener.texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 8, texts.end()),
              (std::vector<std::string>{"showConnectProgress()", "onError(connection refused)", "hideConnectProgress()"}));
}

// Runs one bad operation after another and checks that each ends in a completion with a readable
// error and leaves the host working.
TYPED_TEST_P(JavaHostSuite, MissingClassesMembersAndThrowsGiveErrorTexts) {
    ProxyCalls& listener = this->recorder();
    JavaHandle plugin = this->plugin(listener);
    using Outcome = typename TestFixture::Outcome;
    struct Case {
        const char* what;
        // The operation is a function because the rows use different host methods; the loop hands
        // it the host and a completion to pass on.
        std::function<void(JavaHost&, JavaDone)> op;
        std::string error;
    };
    // implement() needs a handler even where it is expected to fail; nothing is checked on this
    // recorder.
    ProxyCalls& unused = this->recorder();
    // Lookups fail at different depths. getData exists with one and two arguments, so three fail
    // on the count, while a single flag has a fitting count and fails on its kind. Where a Java
    // method throws, the error names the method, the exception's class and its message.
    const std::vector<Case> cases = {
        {"a missing class", [](JavaHost& h, JavaDone d) { h.create("com.nope.Missing", {}, d); },
         "no class com.nope.Missing"},
        {"an interface", [](JavaHost& h, JavaDone d) { h.create(kCallback, {}, d); },
         "cannot create unified.vpn.sdk.Callback"},
        {"a missing method", [&](JavaHost& h, JavaDone d) { h.call(plugin, "nope", {}, d); },
         "no method nope in com.myplugin.VpnPluginHelper"},
        {"too many arguments",
         [&](JavaHost& h, JavaDone d) { h.call(plugin, "getData", {kPackage, kPackage, kPackage}, d); },
         "no method getData with 3 arguments in com.myplugin.VpnPluginHelper"},
        {"a wrong kind", [&](JavaHost& h, JavaDone d) { h.call(plugin, "getData", {true}, d); },
         "no method getData taking (flag) in com.myplugin.VpnPluginHelper"},
        {"a method that throws",
         [&](JavaHost& h, JavaDone d) { h.call(plugin, "initSDK", {std::string(), std::string("carrier")}, d); },
         "initSDK threw java.lang.IllegalArgumentException: initSDK needs a url"},
        {"a static method that throws",
         [](JavaHost& h, JavaDone d) { h.call_static(kPlugin, "setAnswerMode", {std::string("sideways")}, d); },
         "setAnswerMode threw java.lang.IllegalArgumentException: unknown answer mode sideways"},
        {"a static method of a missing class",
         [](JavaHost& h, JavaDone d) { h.call_static("com.nope.Missing", "run", {}, d); }, "no class com.nope.Missing"},
        {"a missing field", [](JavaHost& h, JavaDone d) { h.static_field(kHolder, "nope", d); },
         "no field nope in com.wrapline.host.GameActivityHolder"},
        {"a field of a missing class", [](JavaHost& h, JavaDone d) { h.static_field("com.nope.Holder", "x", d); },
         "no class com.nope.Holder"},
        {"a missing interface", [&](JavaHost& h, JavaDone d) { h.implement("com.nope.Listener", unused.handler(), d); },
         "no class com.nope.Listener"},
        {"a class for an interface", [&](JavaHost& h, JavaDone d) { h.implement(kPlugin, unused.handler(), d); },
         "com.myplugin.VpnPluginHelper is not an interface"},
        {"a null target", [](JavaHost& h, JavaDone d) { h.call(JavaHandle{}, "run", {}, d); }, "the target is null"},
        {"a null release", [](JavaHost& h, JavaDone d) { h.release(JavaHandle{}, d); }, "release of a null handle"},
    };
    // Each outcome is waited for before the next operation starts, since the completion writes
    // into `o`, which lives for one pass of the loop.
    for (const Case& c : cases) {
        Outcome o;
        c.op(this->host(), this->track(o));
        EXPECT_THAT(this->wait(o).value_or("no error"), ::testing::HasSubstr(c.error)) << c.what;
    }
    // The host carries on.
    EXPECT_EQ(this->call(plugin, "initSDK", {std::string("https://vpn.invalid"), std::string("carrier")}), std::nullopt);
}

// Reads the holder's field and sends the object through the relay. The handle is given before the
// field is read, so a non-null handle alone says little; the class seen by the proxy shows what it
// holds.
TYPED_TEST_P(JavaHostSuite, StaticFieldReadsTheCurrentActivity) {
    ProxyCalls& calls = this->recorder();
    JavaHandle relay = this->make(kRelay, {this->proxy(kCallback, calls)});
    JavaHandle activity = this->activity();
    EXPECT_FALSE(activity.is_null());
    ASSERT_EQ(this->call(relay, "send", {std::string("success"), activity}), std::nullopt);
    ASSERT_TRUE(calls.wait_for(1));
    EXPECT_EQ(calls.texts(), (std::vector<std::string>{"success(<com.wrapline.host.StandInActivity>)"}));
}

// Follows objects returned by calls: a result equals the handle given at once, a null result is
// the empty handle, and a failed call leaves its error on the handle.
TYPED_TEST_P(JavaHostSuite, ObjectResultsAreHandlesAndNullIsTheEmptyHandle) {
    const std::string installed = "com.example.skyhopper";
    JavaHandle activity = this->activity();
    ASSERT_EQ(this->call(activity, "setInstalledPackages", {std::vector<std::string>{installed}}), std::nullopt);
    // Counted after activity(), so the activity's own handle is part of `before` and stays out of
    // the sum at the end.
    const size_t before = this->live_handles();

    auto manager = this->call_object(activity, "getPackageManager", {});
    ASSERT_EQ(manager.error, std::nullopt);
    EXPECT_FALSE(manager.handle.is_null());
    EXPECT_EQ(manager.result, manager.handle);

    // An object comes back under its handle and serves as an argument.
    auto intent = this->call_object(manager.handle, "getLaunchIntentForPackage", {installed});
    ASSERT_EQ(intent.error, std::nullopt);
    EXPECT_EQ(intent.result, intent.handle);
    ProxyCalls& calls = this->recorder();
    // The handles of this relay and its proxy are not kept, so they cannot be released later; they
    // are the two still counted at the end.
    ASSERT_EQ(this->call(this->make(kRelay, {this->proxy(kCallback, calls)}), "send",
                         {std::string("success"), intent.handle}),
              std::nullopt);
    ASSERT_TRUE(calls.wait_for(1));
    const std::vector<ProxyCalls::Seen> got = calls.seen();
    auto* seen = std::get_if<JavaObjectText>(&got[0].call.args.at(0));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->text, "Intent { launch com.example.skyhopper }");
    EXPECT_EQ(seen->class_name, "com.wrapline.host.StandInIntent");

    // Null is the empty handle; the handle given at once then holds null.
    struct Case {
        const char* what;
        JavaHandle target;
        std::string method;
        JavaArgs args;
    };
    // Two ways to get no object: a lookup that finds nothing, and a method that returns nothing.
    // Neither is an error.
    const std::vector<Case> nulls = {
        {"a package not installed", manager.handle, "getLaunchIntentForPackage", {std::string("com.example.absent")}},
        {"a void method", activity, "setInstalledPackages", {std::vector<std::string>{installed}}},
    };
    for (const Case& c : nulls) {
        auto none = this->call_object(c.target, c.method, c.args);
        EXPECT_EQ(none.error, std::nullopt) << c.what;
        EXPECT_TRUE(none.result.is_null()) << c.what;
        EXPECT_FALSE(none.handle.is_null()) << c.what;
        // The handle is in use though it holds null: calling on it fails with "on null", not as a
        // released or empty handle would, and releasing it below succeeds.
        EXPECT_THAT(this->call(none.handle, "getPackage", {}).value_or(""), ::testing::HasSubstr("getPackage on null"))
            << c.what;
        typename TestFixture::Outcome released;
        this->host().release(none.handle, this->track(released));
        EXPECT_EQ(this->wait(released), std::nullopt) << c.what;
    }

    // A failed call gives the empty handle too, and its handle carries the error.
    auto failed = this->call_object(manager.handle, "getLaunchIntentForPackage", {true});
    EXPECT_THAT(failed.error.value_or(""), ::testing::HasSubstr("no method getLaunchIntentForPackage taking (flag)"));
    EXPECT_TRUE(failed.result.is_null());
    EXPECT_THAT(this->call(failed.handle, "getPackage", {}).value_or(""), ::testing::HasSubstr("was never made"));

    // A chain queued at once, waited for at its end.
    JavaHandle field = this->host().static_field(kHolder, "currentActivity");
    JavaHandle chained = this->host().call_object(field, "getPackageManager", {});
    auto last = this->call_object(chained, "getLaunchIntentForPackage", {installed});
    EXPECT_EQ(last.error, std::nullopt);
    EXPECT_FALSE(last.result.is_null());

    // These releases have no completions either. The waited call after them is queued behind them,
    // so when it returns they have been carried out and the count is settled.
    for (JavaHandle h : {manager.handle, intent.handle, failed.handle, field, chained, last.handle}) this->host().release(h);
    ASSERT_EQ(this->call(activity, "setInstalledPackages", {std::vector<std::string>{}}), std::nullopt);
    EXPECT_EQ(this->live_handles(), before + 2) << "the relay and its proxy are all that is left";
}

// Releases a plugin and then tries its old handle as a target, in a second release and as an
// argument, also after a new plugin has been made.
TYPED_TEST_P(JavaHostSuite, ReleasedHandlesReadAsReleased) {
    ProxyCalls& listener = this->recorder();
    const size_t before = this->live_handles();
    JavaHandle plugin = this->plugin(listener);  // the listener, the activity and the plugin
    EXPECT_EQ(this->live_handles(), before + 3);

    typename TestFixture::Outcome released;
    this->host().release(plugin, this->track(released));
    EXPECT_EQ(this->wait(released), std::nullopt);
    // Three handles less the plugin's: releasing it does not release the listener and the activity
    // it was made from.
    EXPECT_EQ(this->live_handles(), before + 2);
    EXPECT_THAT(this->call(plugin, "chooseServer", {}).value_or(""), ::testing::HasSubstr("released handle"));
    EXPECT_THAT(this->call(JavaHandle{}, "x", {}).value_or(""), ::testing::HasSubstr("null"));

    // A released handle stays released when its slot serves a new object.
    JavaHandle again = this->plugin(listener);
    // The handles must differ even if the new object sits in the old one's slot; otherwise a stale
    // handle would reach the new plugin.
    EXPECT_NE(again, plugin);
    EXPECT_EQ(this->call(again, "chooseServer", {}), std::nullopt);
    EXPECT_THAT(this->call(plugin, "chooseServer", {}).value_or(""), ::testing::HasSubstr("released handle"));
    typename TestFixture::Outcome twice;
    this->host().release(plugin, this->track(twice));
    EXPECT_THAT(this->wait(twice).value_or(""), ::testing::HasSubstr("released handle"));
    // As an argument too.
    typename TestFixture::Outcome as_argument;
    // Arguments are counted from 1 in the error text, so the sole argument here is "argument 1".
    this->host().create(kRelay, {plugin}, this->track(as_argument));
    EXPECT_THAT(this->wait(as_argument).value_or(""), ::testing::HasSubstr("argument 1: released handle"));
}

// The failed creation gets no completion, so its error can be seen only when the handle is used,
// first as a target and then as an argument.
TYPED_TEST_P(JavaHostSuite, HandlesOfAFailedOperationCarryItsError) {
    JavaHandle missing = this->host().create("com.nope.Missing", {});
    EXPECT_THAT(this->call(missing, "run", {}).value_or(""),
                ::testing::HasSubstr("was never made: no class com.nope.Missing"));
    typename TestFixture::Outcome as_argument;
    this->host().create(kRelay, {missing}, this->track(as_argument));
    EXPECT_THAT(this->wait(as_argument).value_or(""),
                ::testing::HasSubstr("argument 1: handle " + std::to_string(missing.index) + " was never made"));
}

// Passes a second callback that is told of a failure straight away, without waiting for the main
// thread to pump its queue.
TYPED_TEST_P(JavaHostSuite, AFailedCallIsToldOffTheMainThreadBeforeItsCompletion) {
    ProxyCalls& listener = this->recorder();
    JavaHandle plugin = this->plugin(listener);
    JavaHandle missing = this->host().create("com.nope.Missing", {});
    std::mutex mutex;
    std::vector<std::string> told;
    bool on_main_thread = false;
    const auto main_thread = std::this_thread::get_id();
    // Runs on another thread than the test, so the mutex guards both variables. `on_main_thread`
    // stays true once set, so a later call from the right thread cannot hide a wrong one.
    auto failed_now = [&](const std::string& error) {
        std::lock_guard lock(mutex);
        told.push_back(error);
        on_main_thread = on_main_thread || std::this_thread::get_id() == main_thread;
    };
    typename TestFixture::Outcome bad_target, bad_method, fine;
    this->host().call(missing, "getData", {kPackage}, this->track(bad_target), failed_now);
    this->host().call(plugin, "nope", {}, this->track(bad_method), failed_now);
    // A call that succeeds, queued last: when its completion is in, the two failures have been
    // told, and a third entry would mean that success was reported as failure.
    this->host().call(plugin, "chooseServer", {}, this->track(fine), failed_now);
    EXPECT_THAT(this->wait(bad_target).value_or(""), ::testing::HasSubstr("was never made"));
    EXPECT_THAT(this->wait(bad_method).value_or(""), ::testing::HasSubstr("no method nope"));
    EXPECT_EQ(this->wait(fine), std::nullopt);
    // Taken only after the waits. Held during them, it would block failed_now and with it the
    // completions being waited for.
    std::lock_guard lock(mutex);
    ASSERT_EQ(told.size(), 2u) << "only the failed calls";
    EXPECT_THAT(told[0], ::testing::HasSubstr("getData: handle"));
    EXPECT_THAT(told[1], ::testing::HasSubstr("no method nope"));
    EXPECT_FALSE(on_main_thread);
}

// Ends a runtime while the plugin still holds an answer for one of its proxies, then lets the
// answer go and checks that the dead host's handler is not called.
TYPED_TEST_P(JavaHostSuite, LateProxyCallsAfterTheRuntimeEndedAreIgnored) {
    // Set through the fixture's host but meant for the plugin made by the runtime's host below;
    // this works because the mode belongs to the class, not to an instance or a host.
    ASSERT_EQ(this->call_static(kPlugin, "setAnswerMode", {std::string("hold")}), std::nullopt);
    // Owned by the fixture, so it outlives the runtime and its count can still be read at the end.
    ProxyCalls& early = this->recorder();
    {
        Runtime rt(test_options());
        // This host posts to the runtime's queue and not to `main_`, so its completions run in
        // rt.frame(). That is why the loop below pumps frames itself where other tests call
        // wait().
        rt.set_java(this->world_.make_host(rt.main_thread().poster(), {}));
        JavaHost& java = rt.java();
        JavaHandle sink = java.implement(kListener, early.handler());
        JavaHandle activity = java.static_field(kHolder, "currentActivity");
        JavaHandle plugin = java.create(kPlugin, {sink, activity, kAppId});
        typename TestFixture::Outcome asked;
        java.call(plugin, "getData", {kPackage, java.implement(kCallback, early.handler())}, this->track(asked));
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        while (!asked.error && std::chrono::steady_clock::now() < give_up) rt.frame();
        // The request must have been carried out before the runtime ends; otherwise there might be
        // no held answer to release later.
        ASSERT_TRUE(asked.error.has_value());
        EXPECT_EQ(*asked.error, std::nullopt);
    }  // the runtime ends with its answer still held by the plugin

    ProxyCalls& listener = this->recorder();
    ProxyCalls& late = this->recorder();
    JavaHandle plugin = this->plugin(listener);
    // The mode is still "hold", so this answer is kept as well, behind the one asked for by the
    // ended runtime.
    ASSERT_EQ(this->call(plugin, "getData", {kPackage, this->proxy(kCallback, late)}), std::nullopt);
    ASSERT_EQ(this->call_static(kPlugin, "releaseHeldAnswers", {}), std::nullopt);
    // The held answers go out in order: once the second is in, the first was tried.
    ASSERT_TRUE(late.wait_for(1));
    EXPECT_EQ(late.texts(), (std::vector<std::string>{"success(list of 26)"}));
    // Both recorders got the same kind of request, so the late answer above shows that the release
    // worked, and this zero that the earlier one was dropped.
    EXPECT_EQ(early.count(), 0u);
}

// GoogleTest runs only the tests named here and reports a TYPED_TEST_P left out of the list, so a
// new test must be added in both places.
REGISTER_TYPED_TEST_SUITE_P(JavaHostSuite, CallsReturnBeforeTheJavaSideStarts,
                            CompletionsReachTheMainThreadInCallOrder, CreatesObjectsFromArgumentLists,
                            ProxyArgumentsAreCopiedOnTheJavaThread, ConfigurationAnswersOnAJavaThreadInSlotOrder,
                            OverloadsAreChosenByArgumentCount, FailureReachesTheHandlerWithItsTextForm,
                            VpnOperationsReportThroughTheListener, MissingClassesMembersAndThrowsGiveErrorTexts,
                            StaticFieldReadsTheCurrentActivity, ObjectResultsAreHandlesAndNullIsTheEmptyHandle,
                            ReleasedHandlesReadAsReleased,
                            HandlesOfAFailedOperationCarryItsError, AFailedCallIsToldOffTheMainThreadBeforeItsCompletion,
                            LateProxyCallsAfterTheRuntimeEndedAreIgnored);

}  // namespace wrapline::testing
