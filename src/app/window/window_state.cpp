/*
 * Reads and writes the window's state as JSON through Files. Reading checks types and ranges
 * before it converts anything, and a file that fails gives no value, so the caller has one case to
 * handle for missing and damaged alike.
 */
#include "app/window/window_state.h"

#include <nlohmann/json.hpp>

namespace wrapline {

namespace {

// 120 and 16384 pass; 119, 16385 and 720.5 do not. Comparing as long long refuses a figure too big
// for int before it is narrowed.
bool fits(const nlohmann::json& v) {
    return v.is_number_integer() && v.get<long long>() >= WindowState::kSmallest &&
           v.get<long long>() <= WindowState::kLargest;
}

}  // namespace

std::optional<WindowState> read_window_state(Files& files, Log& log) {
    if (!files.file_exists(WindowState::kFile)) return std::nullopt;
    const std::optional<std::string> text = files.read(WindowState::kFile);
    if (!text) return std::nullopt;  // the folder logged why
    // The `false` turns exceptions off: broken text gives a discarded value, which is_object()
    // then refuses.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // contains() has to come first, as [] on a const object needs the key to be there. A missing
    // "fullScreen" counts as false, but one of another type, such as 1, refuses the whole file.
    if (j.is_object() && j.contains("width") && j.contains("height") && fits(j["width"]) && fits(j["height"]) &&
        j.value("fullScreen", nlohmann::json(false)).is_boolean()) {
        WindowState state;
        state.width = j["width"].get<int>();
        state.height = j["height"].get<int>();
        state.full_screen = j.value("fullScreen", false);
        return state;
    }
    log.warning(std::string(WindowState::kFile) + " is not a window size: the default window");
    return std::nullopt;
}

void write_window_state(Files& files, const WindowState& state) {
    const nlohmann::json j = {{"width", state.width}, {"height", state.height}, {"fullScreen", state.full_screen}};
    files.write(WindowState::kFile, j.dump(2) + "\n");
}

}  // namespace wrapline
