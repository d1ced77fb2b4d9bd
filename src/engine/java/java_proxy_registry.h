#pragma once
// The handlers behind native proxies, by the peer number the Java side keeps.
// Java may call a proxy at any time, on any of its threads, also after the
// host that made it has ended; the registry answers such a late call by
// ignoring it, and a host's end waits for its handlers still running.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "engine/java/java_host.h"

namespace wrapline {

class JavaProxyRegistry {
public:
    // A number for one host's proxies.
    uint64_t new_owner();
    // The peer of a new proxy of `owner`.
    uint64_t add(uint64_t owner, JavaProxyHandler handler);
    void remove(uint64_t peer);
    // Runs the handler on the calling thread; false when the proxy is gone.
    bool invoke(uint64_t peer, const JavaProxyCall& call);
    // Detaches every proxy of `owner`, then waits for its handlers that are
    // running. A handler must not wait for the thread that ends its host.
    void end_owner(uint64_t owner);

private:
    struct Entry {
        uint64_t owner = 0;
        JavaProxyHandler handler;
        int running = 0;
        bool detached = false;
    };
    std::mutex mutex_;
    std::condition_variable idle_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t next_owner_ = 1;
    uint64_t next_peer_ = 1;
};

}  // namespace wrapline
