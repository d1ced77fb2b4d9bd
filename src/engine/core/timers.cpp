/*
 * Keeps scheduled calls in a set sorted by due time and sequence number, beside a count per owner
 * and operation that answers pending() without walking the calls. Whatever leaves the set must
 * also go through forget(), or the two disagree.
 */
#include "engine/core/timers.h"

#include <limits>

#include "engine/core/game_time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace wrapline {

// Only the operation's address is kept, so it must outlive the entry.
void Timers::schedule(ComponentId owner, const OperationInfo& operation, double due) {
    entries_.insert({due, next_seq_++, owner, &operation});
    ++counts_[{owner, &operation}];
}

bool Timers::pending(ComponentId owner, const std::string& operation) const {
    for (auto& [key, count] : counts_)
        if (key.owner == owner && key.operation->name == operation && count > 0) return true;
    return false;
}

void Timers::cancel(ComponentId owner, const std::string& operation) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->owner == owner && it->operation->name == operation) {
            forget(*it);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void Timers::forget(const Entry& e) {
    auto it = counts_.find({e.owner, e.operation});
    // Keys that reach zero are erased, so the map holds only what is still scheduled.
    if (it != counts_.end() && --it->second <= 0) counts_.erase(it);
}

double Timers::next_due() const {
    return entries_.empty() ? std::numeric_limits<double>::max() : entries_.begin()->due;
}

void Timers::run_due(double now, World& world) {
    // If next_seq_ is 7 here, a call scheduled during this pass gets 7 or more and is skipped even
    // when already due.
    const uint64_t cutoff = next_seq_;
    const double reached = now + kDueTolerance;
    for (;;) {
        // Calls scheduled by a call that ran now wait for the next frame.
        auto it = entries_.begin();
        while (it != entries_.end() && it->due <= reached && it->seq >= cutoff) ++it;
        if (it == entries_.end() || it->due > reached) break;
        Entry e = *it;
        // Removed before the call runs, so the operation can schedule or cancel freely; the search
        // then restarts from the beginning.
        entries_.erase(it);
        forget(e);
        Component* c = world.component(e.owner);
        if (!c) continue;  // destroyed: absent at once
        e.operation->call(*c, {});
    }
}

}  // namespace wrapline
