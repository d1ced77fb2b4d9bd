/*
 * Hands out a static table of two function pointers, so the returned address outlives the call.
 */
#include "app/window_module_entry.h"

#include "app/window_front_end.h"

extern "C" const wrapline::WindowModuleEntry* wrapline_window_module_entry() {
    static constexpr wrapline::WindowModuleEntry entry{&wrapline::play_in_window, &wrapline::take_shot};
    return &entry;
}
