/*
 * Opens an SDL window with a renderer and turns SDL's event queue into the game's events. open
 * builds the window hidden, so it can be sized and centred before show makes it visible, and on
 * failure gives back null with the reason. poll and wait both pass SDL events through
 * window_event_of and skip those it returns nothing for; poll returns once the queue is empty,
 * wait blocks up to its time.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <chrono>

#include "platform/sdl/render_sdl.h"
#include "platform/sdl/sdl_window_events.h"

namespace wrapline {

std::unique_ptr<GameWindow> SdlWindow::open(const WindowRequest& request, std::string& why_not) {
    // SDL's video stays up until the process ends: quitting it unloads the
    // display libraries it opened, and what they keep for the process's life
    // would then show to leak checkers as leaks of an unknown module.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why_not = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // These 720 x 1280 hold when SDL cannot tell the display's bounds; without size_for the window
    // takes the whole usable area.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = request.size_for ? request.size_for({usable.w, usable.h}) : WindowSize{usable.w, usable.h};
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window->window_) {
        window->renderer_ =
            SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!window->renderer_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    // Covers a failed window too, since renderer_ is then still null; the destructor frees a
    // window left without a renderer.
    if (!window->renderer_) {
        why_not = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    return window;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

WindowSize SdlWindow::size() const {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindow::set_size(WindowSize size) { SDL_SetWindowSize(window_, size.width, size.height); }

void SdlWindow::centre() { SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED); }

void SdlWindow::show() { SDL_ShowWindow(window_); }

// SDL's desktop flag includes the bit of plain full screen, so either kind counts.
bool SdlWindow::full_screen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

std::string SdlWindow::set_full_screen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return SDL_GetError();
    return {};
}

bool SdlWindow::poll(WindowEvent& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (std::optional<WindowEvent> mine = window_event_of(e, size())) {
            event = *mine;
            return true;
        }
    return false;
}

bool SdlWindow::wait(WindowEvent& event, int milliseconds) {
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::milliseconds(milliseconds);
    SDL_Event e;
    // An event the game has no use for does not end the wait.
    for (int left = milliseconds; left > 0 && SDL_WaitEventTimeout(&e, left);) {
        if (std::optional<WindowEvent> mine = window_event_of(e, size())) {
            event = *mine;
            return true;
        }
        // Counting from the fixed deadline keeps skipped events from stretching the wait: after
        // one at 30 ms of 100, about 70 are left. Part milliseconds are cut off, so the wait may
        // end just under one early.
        left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now()).count());
    }
    return false;
}

std::unique_ptr<Renderer> SdlWindow::make_renderer(const std::string& atlas_file, ModuleWarning warn) {
    // It draws through renderer_, which this window destroys, so it must not draw after the window
    // is gone.
    return std::make_unique<SdlRenderer>(renderer_, atlas_file, std::move(warn));
}

}  // namespace wrapline
