/*
 * Maps peer numbers to handlers and counts the calls running in each, so that removal can wait for
 * them. invoke() counts itself in under the mutex, runs the handler without it, and counts itself
 * out; remove() and end_owner() mark entries detached, sleep on the condition variable until the
 * counts are 0, then erase.
 */
#include "engine/java/java_proxy_registry.h"

#include <vector>

namespace wrapline {

uint64_t JavaProxyRegistry::new_owner() {
    std::lock_guard lock(mutex_);
    return next_owner_++;
}

uint64_t JavaProxyRegistry::add(uint64_t owner, JavaProxyHandler handler) {
    std::lock_guard lock(mutex_);
    const uint64_t peer = next_peer_++;
    entries_[peer] = Entry{owner, std::move(handler)};
    return peer;
}

void JavaProxyRegistry::remove(uint64_t peer) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(peer);
    if (it == entries_.end()) return;
    // Detaching first turns new calls away, so the count can only fall. A handler must not remove
    // its own peer: it would wait for itself.
    it->second.detached = true;
    idle_.wait(lock, [&] { return it->second.running == 0; });
    entries_.erase(it);
}

bool JavaProxyRegistry::invoke(uint64_t peer, const JavaProxyCall& call) {
    Entry* entry;
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(peer);
        if (it == entries_.end() || it->second.detached) return false;
        entry = &it->second;  // stays put: erasing waits for `running` to reach 0
        ++entry->running;
    }
    try {
        // Called without the mutex, so handlers can overlap, even on one peer, and may call add().
        entry->handler(call);
    } catch (...) {
        // Nothing may unwind into the Java side's frames; a handler that throws
        // loses its call.
    }
    std::lock_guard lock(mutex_);
    if (--entry->running == 0) idle_.notify_all();
    return true;
}

void JavaProxyRegistry::end_owner(uint64_t owner) {
    std::unique_lock lock(mutex_);
    std::vector<uint64_t> peers;
    for (auto& [peer, entry] : entries_) {
        if (entry.owner != owner) continue;
        entry.detached = true;
        peers.push_back(peer);
    }
    idle_.wait(lock, [&] {
        for (uint64_t peer : peers)
            if (entries_.at(peer).running) return false;
        return true;
    });
    for (uint64_t peer : peers) entries_.erase(peer);
}

}  // namespace wrapline
