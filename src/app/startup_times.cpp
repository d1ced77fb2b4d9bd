/*
 * Writes the moments of a start as text lines, stamped with one steady clock. after_frame writes
 * the first frame's line once, then on each call looks for a LoadingScene that has its answer, and
 * returns false until it finds one.
 */
#include "app/startup_times.h"

#include <chrono>
#include <cstdlib>

#include "engine/runtime.h"
#include "platform/java/process_jvm.h"
#include "game/startup/loading_scene.h"

namespace wrapline {

namespace {

int64_t nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

bool StartupTimes::wanted() {
    const char* set = std::getenv("WRAPLINE_STARTUP_TIMES");
    return set && *set;
}

void StartupTimes::write(const char* moment, int64_t ns) {
    std::fprintf(out_, "startup %s %lld\n", moment, static_cast<long long>(ns));
    std::fflush(out_);
}

bool StartupTimes::after_frame(Runtime& rt) {
    // Read before the search and the writes, so neither adds to the times given.
    const auto now = std::chrono::steady_clock::now();
    if (!first_frame_) {
        first_frame_ = true;
        write("first-frame", nanoseconds(now));
    }
    GameObject* screen = rt.world().find_object_if([](const GameObject& o) {
        const LoadingScene* s = o.get_component<LoadingScene>();
        return s && s->answered();
    });
    if (!screen) return false;
    // With no JVM times to give, these two lines are left out and the answer's line still follows.
    if (std::optional<JvmStartTimes> jvm = process_jvm_start_times()) {
        write("jvm-start", nanoseconds(jvm->began));
        write("jvm-ready", nanoseconds(jvm->ready));
    }
    write("config-answer", nanoseconds(now));
    return true;
}

}  // namespace wrapline
