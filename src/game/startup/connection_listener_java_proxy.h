#pragma once
// The listener handed to the plugin object: the Java side reports its VPN
// state through it, and each report only writes a debug line.

#include "engine/core/log.h"
#include "engine/java/java_host.h"

namespace wrapline {

class ConnectionListenerJavaProxy {
public:
    static constexpr const char* kInterface = "com.myplugin.ConnectionListener";

    explicit ConnectionListenerJavaProxy(Log& log) : log_(&log) {}

    // A call from Java, on its thread.
    void on_call(const JavaProxyCall& call) const;
    // A Java object implementing the listener that reports here.
    JavaHandle implement(JavaHost& java) const;

private:
    Log* log_;  // the runtime's: its host, and so this proxy, ends first
};

}  // namespace wrapline
