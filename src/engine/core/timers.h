#pragma once
// One-shot timers by operation name: invoke adds one call, due by game time
// (within kDueTolerance, engine/core/game_time.h); calls run by due time, then
// by scheduling order.

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/handle.h"

namespace wrapline {

class World;
struct OperationInfo;

class Timers {
public:
    void schedule(ComponentId owner, const OperationInfo& operation, double due);
    bool pending(ComponentId owner, const std::string& operation) const;
    void cancel(ComponentId owner, const std::string& operation);
    // Calls what is due at `now` (due <= now + kDueTolerance) and was scheduled
    // before this call; calls of destroyed components are dropped.
    void run_due(double now, World& world);
    size_t size() const { return entries_.size(); }
    // Time of the next call, or a huge number.
    double next_due() const;

private:
    struct Entry {
        double due;
        uint64_t seq;
        ComponentId owner;
        const OperationInfo* operation;
        bool operator<(const Entry& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Key {
        ComponentId owner;
        const OperationInfo* operation;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<ComponentId>()(k.owner) ^ (std::hash<const void*>()(k.operation) << 1);
        }
    };
    void forget(const Entry& e);

    std::set<Entry> entries_;
    std::unordered_map<Key, int, KeyHash> counts_;
    uint64_t next_seq_ = 0;
};

}  // namespace wrapline
