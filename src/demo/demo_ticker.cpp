/*
 * Builds a repeating tick from a one-shot timer: each Tick arms the next until the count is
 * reached, then a scene may be loaded.
 */
#include "demo/demo_ticker.h"
#include "engine/runtime.h"

namespace wrapline {

// Tick has to be registered as an operation because invoke finds it by this name.
void DemoTicker::reflect(TypeBuilder<DemoTicker>& t) {
    t.field("interval", &DemoTicker::interval)
        .field("ticks", &DemoTicker::ticks)
        .field("next_scene", &DemoTicker::next_scene)
        .field("count", &DemoTicker::count, Access::Private)
        .op("Tick", &DemoTicker::Tick);
}

void DemoTicker::start() { invoke("Tick", interval); }

void DemoTicker::Tick() {
    ++count;
    debug_log(object().name() + " tick " + std::to_string(count));
    // With the defaults, ticks come at about 0.5, 1.0 and 1.5 seconds; at the third, 3 < 3 fails
    // and no timer is armed. Scene 0 is a valid target, so only negative values mean stay.
    if (count < ticks) {
        invoke("Tick", interval);
    } else if (next_scene >= 0) {
        debug_log("loading scene " + std::to_string(next_scene));
        runtime().scenes().load(next_scene);
    }
}

}  // namespace wrapline
