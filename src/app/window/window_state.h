#pragma once
// The window's size and full-screen state, kept in the data folder's
// "window.json" for the next start.

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/services/files.h"

namespace wrapline {

struct WindowState {
    int width = 0;
    int height = 0;
    bool full_screen = false;

    static constexpr const char* kFile = "window.json";
    // Larger than any display; a bigger figure is a damaged file.
    static constexpr int kLargest = 16384;
    static constexpr int kSmallest = 120;
};

// The kept state, or no value when there is none; a damaged file is logged
// and read as none.
std::optional<WindowState> read_window_state(Files& files, Log& log);
void write_window_state(Files& files, const WindowState& state);

}  // namespace wrapline
