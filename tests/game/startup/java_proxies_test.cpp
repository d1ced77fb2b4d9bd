// What the proxies do with a call from Java: the listener's one debug line per
// report, and the callbacks' line and answer handed to the main thread.
#include "game/startup/call_back_java_proxy.h"
#include "game/startup/call_back_java_response_proxy.h"
#include "game/startup/connection_listener_java_proxy.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;

// Leaving out args gives a call with no arguments at all, which the cases below use both for
// methods that take none and for a report whose argument is missing. That differs from an argument
// that is present but null, which they write as std::monostate.
JavaProxyCall java_call(std::string method, std::vector<JavaValue> args = {}) { return {std::move(method), std::move(args)}; }

// The answers carry the two texts, while the log lines show the class name, so a case can tell
// which part of the list a proxy used.
const JavaTextList kList{{"a", "b"}, "java.util.ArrayList"};
// The failure lines print the first text; the bare class name appears in none of the expected
// lines.
const JavaObjectText kError{"java.io.IOException: offline", "java.io.IOException"};

// Keeps the text of each line in log order, so comparing the result checks content, number and
// order at once.
std::vector<std::string> texts(const Log& log) {
    std::vector<std::string> out;
    for (const LogLine& line : log.lines()) out.push_back(line.text);
    return out;
}

// A runtime per case keeps the logs apart, and comparing with a list of one line fails on an extra
// line just as on a missing one.
TEST(ConnectionListenerJavaProxy, EachReportWritesItsLineAndNothingElse) {
    struct Case {
        JavaProxyCall call;
        std::string line;
    };
    // The texts are compared whole, so spacing and capitals count: a flag prints as True or False,
    // and the updateRemainingTraffic line has two blanks on each side of its second arrow.
    const std::vector<Case> cases = {
        {java_call("updateTrafficStats", {std::string("12 kB"), std::string("3 kB")}), "updateTrafficStats >> 12 kB ::: 3 kB"},
        {java_call("onVpnStateSuccess", {std::string("CONNECTED")}), "onVpnStateSuccess >> CONNECTED"},
        {java_call("onLoggedInStatus", {true}), "onLoggedInStatus >> True"},
        {java_call("onLoggedInStatus", {false}), "onLoggedInStatus >> False"},
        {java_call("updateServer", {std::string("sim-server-2")}), "updateServer >> sim-server-2"},
        {java_call("onError", {std::string("refused")}), "onError >> refused"},
        {java_call("updateRemainingTraffic", {true, std::string("1 GB"), std::string("5 GB")}),
         "updateRemainingTraffic >> True  >>  1 GB >> 5 GB"},
        {java_call("showLoginProgress"), "showLoginProgress"},
        {java_call("hideLoginProgress"), "hideLoginProgress"},
        {java_call("showConnectProgress"), "showConnectProgress"},
        {java_call("hideConnectProgress"), "hideConnectProgress"},
        {java_call("onResponse", {kList}), "hideConnectProgressjava.util.ArrayList"},
        // Missing or null arguments read as nothing.
        {java_call("onError", {std::monostate{}}), "onError >> "},
        {java_call("updateServer"), "updateServer >> "},
    };
    for (const Case& c : cases) {
        Runtime rt(test_options());
        // The proxy is a temporary and is gone before the frames run. The two frames give work
        // left for the main thread its chance, so a second line written late would also fail the
        // comparison.
        ConnectionListenerJavaProxy(rt.log()).on_call(c.call);
        rt.run_frames(2);
        EXPECT_EQ(texts(rt.log()), std::vector<std::string>{c.line}) << c.call.method;
    }
    // A method name the listener does not know is passed over without a line.
    Runtime rt(test_options());
    ConnectionListenerJavaProxy(rt.log()).on_call(java_call("somethingNew"));
    EXPECT_TRUE(rt.log().lines().empty());
}

// A callback proxy's answer and line, for calls made on another thread.
template <class Proxy, class Answer>
struct Answered {
    std::vector<std::string> lines;
    // A list rather than one value, so that no answer, one answer and a repeated answer can be
    // told apart.
    std::vector<Answer> answers;
};

// Makes the call on a second thread, checks that nothing was answered there, then runs frames so
// that the handed-over answer arrives. The caller has to name both template arguments, as neither
// can be deduced from the call.
template <class Proxy, class Answer>
Answered<Proxy, Answer> answer(const JavaProxyCall& call) {
    Runtime rt(test_options());
    // Declared before the proxy, whose callback holds a reference to it.
    Answered<Proxy, Answer> out;
    Proxy proxy([&](Answer a) { out.answers.push_back(std::move(a)); }, AnswerHandOver(rt.main_thread().poster()),
                rt.log());
    // Joining at once means the call has returned before the answers are looked at, so the check
    // below does not race with it.
    std::thread([&] { proxy.on_call(call); }).join();
    EXPECT_TRUE(out.answers.empty()) << "the answer waits for the main thread";
    // These frames run the work posted to the main thread, the answer among it.
    rt.run_frames(2);
    out.lines = texts(rt.log());
    return out;
}

// In the expected answers, {{}} is one answer that is an empty list, and {} is no answer at all. A
// failure, a null and a text that is no list each give the former; the unknown method gives the
// latter, and no line either.
TEST(CallBackJavaResponseProxy, ASuccessAnswersTheListAndAFailureAnEmptyOne) {
    using List = std::vector<std::string>;
    struct Case {
        JavaProxyCall call;
        std::vector<std::string> lines;
        std::vector<List> answers;
    };
    const std::vector<Case> cases = {
        {java_call("success", {kList}), {">>>> callback success >> java.util.ArrayList"}, {{"a", "b"}}},
        {java_call("failure", {kError}), {">>>> callback failure >> java.io.IOException: offline"}, {{}}},
        {java_call("failure", {std::monostate{}}), {">>>> callback failure >> "}, {{}}},
        {java_call("failure"), {">>>> callback failure >> "}, {{}}},
        {java_call("success", {std::monostate{}}), {">>>> callback success >> "}, {{}}},
        {java_call("success", {std::string("not a list")}), {">>>> callback success >> not a list"}, {{}}},
        {java_call("onSomethingElse", {kList}), {}, {}},
    };
    for (const Case& c : cases) {
        auto got = answer<CallBackJavaResponseProxy, List>(c.call);
        EXPECT_EQ(got.lines, c.lines) << c.call.method;
        EXPECT_EQ(got.answers, c.answers) << c.call.method;
    }
}

// An argument that is not a flag answers false but is still printed as it came: "yes" gives the
// line ending in yes and the answer false.
TEST(CallBackJavaProxy, ASuccessAnswersTheFlagAndAFailureFalse) {
    struct Case {
        JavaProxyCall call;
        std::vector<std::string> lines;
        std::vector<bool> answers;
    };
    const std::vector<Case> cases = {
        {java_call("success", {true}), {">>>> callback success >> True"}, {true}},
        {java_call("success", {false}), {">>>> callback success >> False"}, {false}},
        {java_call("failure", {kError}), {">>>> callback failure >> java.io.IOException: offline"}, {false}},
        {java_call("success", {std::string("yes")}), {">>>> callback success >> yes"}, {false}},
    };
    for (const Case& c : cases) {
        auto got = answer<CallBackJavaProxy, bool>(c.call);
        EXPECT_EQ(got.lines, c.lines) << c.call.method;
        EXPECT_EQ(got.answers, c.answers) << c.call.method;
    }
}

// The order matters here: the proxy takes its poster from a live runtime, the runtime ends, and
// only then does the call arrive on another thread.
TEST(CallBackJavaResponseProxy, AnAnswerAfterItsRuntimeEndedIsDropped) {
    int answers = 0;
    std::optional<CallBackJavaResponseProxy> proxy;
    // Held in an optional so that the test can end the runtime with reset() while the proxy lives
    // on.
    std::optional<Runtime> rt(std::in_place, test_options());
    Log log;  // a log of the test's own, as the runtime's goes with it
    proxy.emplace([&](std::vector<std::string>) { ++answers; }, AnswerHandOver(rt->main_thread().poster()), log);
    rt.reset();
    std::thread([&] { proxy->on_call(java_call("success", {kList})); }).join();
    // A second runtime runs frames so that an answer which had found its way to a later runtime
    // would be counted as well.
    Runtime next(test_options());
    next.run_frames(2);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace wrapline
