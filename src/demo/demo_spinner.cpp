/*
 * Starts one routine that turns the object frame by frame until a deadline in game time, then logs
 * the angle reached and, 250 ms later, that it rested.
 */
#include "demo/demo_spinner.h"

namespace wrapline {

void DemoSpinner::reflect(TypeBuilder<DemoSpinner>& t) {
    t.field("degrees_per_second", &DemoSpinner::degrees_per_second).field("seconds", &DemoSpinner::seconds);
}

void DemoSpinner::start() { start_routine(spin()); }

Routine DemoSpinner::spin() {
    const double end = runtime().time().time + seconds;
    while (runtime().time().time < end) {
        // Scaling by the frame's length keeps the speed independent of frame rate: 90 degrees per
        // second at 60 frames per second is 1.5 degrees a frame.
        object().rotate_z(degrees_per_second * runtime().time().delta);
        co_await next_frame();
    }
    // Adding 0.5 before the cast rounds to the nearest degree, so 89.7 is logged as 90.
    debug_log(object().name() + " spun to " + std::to_string(int(object().local_euler_angles().z + 0.5f)) + " degrees");
    co_await wait_ms(250);
    debug_log(object().name() + " rested");
}

}  // namespace wrapline
