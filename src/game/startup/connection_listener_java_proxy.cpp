/*
 * Turns each known listener call from Java into one debug line, without touching any game state. A
 * fixed table maps the Java method name to a function that builds the line from the call's
 * arguments; a name that is not in the table is ignored. The Java object made here holds its own
 * copy of the proxy, which carries nothing but the log pointer.
 */
#include "game/startup/connection_listener_java_proxy.h"

#include <map>

#include "game/startup/java_text_form.h"

namespace wrapline {

namespace {

using Line = std::string (*)(const JavaProxyCall&);

std::string arg(const JavaProxyCall& call, size_t index) { return text_argument(call, index); }

// The table is built on the first call and is constant afterwards. C++ makes that first
// initialization thread-safe, so calls arriving on a Java thread need no lock to look up a name.
const std::map<std::string, Line>& lines() {
    static const std::map<std::string, Line> table = {
        {"updateTrafficStats", [](const JavaProxyCall& c) { return "updateTrafficStats >> " + arg(c, 0) + " ::: " + arg(c, 1); }},
        {"onVpnStateSuccess", [](const JavaProxyCall& c) { return "onVpnStateSuccess >> " + arg(c, 0); }},
        {"onLoggedInStatus", [](const JavaProxyCall& c) { return "onLoggedInStatus >> " + arg(c, 0); }},
        {"updateServer", [](const JavaProxyCall& c) { return "updateServer >> " + arg(c, 0); }},
        {"onError", [](const JavaProxyCall& c) { return "onError >> " + arg(c, 0); }},
        {"updateRemainingTraffic",
         [](const JavaProxyCall& c) { return "updateRemainingTraffic >> " + arg(c, 0) + "  >>  " + arg(c, 1) + " >> " + arg(c, 2); }},
        {"showLoginProgress", [](const JavaProxyCall&) { return std::string("showLoginProgress"); }},
        {"hideLoginProgress", [](const JavaProxyCall&) { return std::string("hideLoginProgress"); }},
        {"showConnectProgress", [](const JavaProxyCall&) { return std::string("showConnectProgress"); }},
        {"hideConnectProgress", [](const JavaProxyCall&) { return std::string("hideConnectProgress"); }},
        // The plugin's own word for a configuration answered to the listener.
        {"onResponse", [](const JavaProxyCall& c) { return "hideConnectProgress" + arg(c, 0); }},
    };
    return table;
}

}  // namespace

void ConnectionListenerJavaProxy::on_call(const JavaProxyCall& call) const {
    auto line = lines().find(call.method);
    if (line == lines().end()) return;
    // A missing argument reads as an empty text, so a short call still gives a line: onError
    // without arguments writes "onError >> ".
    log_->debug(line->second(call));
}

JavaHandle ConnectionListenerJavaProxy::implement(JavaHost& java) const {
    // Captured by value because the proxy may be a temporary, as in the plugin bridge's
    // constructor.
    return java.implement(kInterface, [proxy = *this](const JavaProxyCall& call) { proxy.on_call(call); });
}

}  // namespace wrapline
