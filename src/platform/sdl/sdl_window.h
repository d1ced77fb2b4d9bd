#pragma once
// The game's window on SDL: video started for the process, a resizable
// window with a renderer (accelerated with vsync, else the software one),
// its events as the game's.

#include <memory>
#include <string>

#include "platform/module_api/window_api.h"

struct SDL_Window;
struct SDL_Renderer;

namespace wrapline {

class SdlWindow : public GameWindow {
public:
    // Null, with `why_not`, when SDL has no video or makes no window.
    static std::unique_ptr<GameWindow> open(const WindowRequest& request, std::string& why_not);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    WindowSize size() const override;
    void set_size(WindowSize size) override;
    void centre() override;
    void show() override;
    bool full_screen() const override;
    std::string set_full_screen(bool on) override;
    bool poll(WindowEvent& event) override;
    bool wait(WindowEvent& event, int milliseconds) override;
    std::unique_ptr<Renderer> make_renderer(const std::string& atlas_file, ModuleWarning warn) override;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace wrapline
