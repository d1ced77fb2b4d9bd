/*
 * Counts the processors the calling thread may run on, falling back to the hardware's thread count
 * and then to 1.
 */
#include "app/solve/solve_settings.h"

#include <sched.h>

#include <thread>

namespace wrapline {

int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

}  // namespace wrapline
