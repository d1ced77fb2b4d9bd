#include "app/window_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_services.h"
#include "app/display_check.h"
#include "app/java_start.h"
#include "app/play_start.h"
#include "app/sdk_setup.h"
#include "app/live_session.h"
#include "app/watch/scene_watch.h"
#include "app/watch/watch_banner.h"
#include "app/window_habits.h"
#include "engine/audio/audio_system.h"
#include "engine/draw/scene_drawer.h"
#include "engine/render/camera.h"
#include "engine/render/quiet_renderer.h"
#include "engine/runtime.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/pointer_input.h"
#include "platform/sdl/render_sdl.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/simulated_ads/ad_layout.h"
#include "platform/simulated_ads/ad_overlay.h"
#include "platform/simulated_ads/ad_screen.h"

namespace wrapline {

namespace {

// Owns the SDL video state; tears it down in the right order.
struct Video {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // SDL's video stays up until the process ends: quitting it unloads the
    // display libraries it opened, and what they keep for the process's life
    // would then show to leak checkers as leaks of an unknown module.
    ~Video() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// A portrait window that fits the usable part of the first display.
void window_size(int& w, int& h) {
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = std::clamp(int(float(usable.h) * 0.9f), 320, int(kScreenHeight));
    w = int(float(h) * kScreenWidth / kScreenHeight);
}

// Maps mouse and touch events to the one pointer, in logical screen pixels,
// handed to the session, which takes them one a frame. While a full-screen ad
// covers the game, presses go to the ad (its close button) instead; a press
// the game already holds may still end.
class PointerBridge {
public:
    PointerBridge(SDL_Window* window, LiveSession& session, AdScreen* ads, const GameTime& time)
        : window_(window), session_(session), ads_(ads), time_(time) {}

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    press(float(e.button.x), float(e.button.y), kMouse);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && holder_ == kMouse && !ad_covers())
                    session_.move_to(logical(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) release(kMouse);
                break;
            // Fingers come in 0..1 of the window; the first finger down is the pointer.
            case SDL_FINGERDOWN: {
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                press(e.tfinger.x * float(w), e.tfinger.y * float(h), e.tfinger.fingerId);
                break;
            }
            case SDL_FINGERMOTION:
                if (holder_ == e.tfinger.fingerId && !ad_covers()) {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window_, &w, &h);
                    session_.move_to(logical(e.tfinger.x * float(w), e.tfinger.y * float(h)));
                }
                break;
            case SDL_FINGERUP: release(e.tfinger.fingerId); break;
            default: break;
        }
    }

private:
    static constexpr SDL_FingerID kMouse = -1000;
    static constexpr SDL_FingerID kNone = -1001;

    Letterbox box() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return Letterbox::fit(float(w), float(h));
    }
    Vec2 logical(float x, float y) const { return box().to_logical({x, y}); }

    bool ad_covers() const { return ads_ && ads_->full_screen(); }

    void press(float x, float y, SDL_FingerID who) {
        if (!box().on_screen({x, y})) return;  // a press on a bar does nothing
        if (ad_covers()) {
            const Vec2 at = logical(x, y);
            if (close_button_rect().contains(at.x, at.y) && ads_->closable(time_.time)) session_.close_ad();
            return;
        }
        if (holder_ != kNone) return;
        holder_ = who;
        session_.press(logical(x, y));
    }
    void release(SDL_FingerID who) {
        if (holder_ != who) return;
        holder_ = kNone;
        session_.release();
    }

    SDL_Window* window_;
    LiveSession& session_;
    AdScreen* ads_;
    const GameTime& time_;
    SDL_FingerID holder_ = kNone;
};

}  // namespace

std::optional<int> play_in_window(const LiveSessionOptions& options, std::optional<double> seconds,
                                  const std::string& record_file, std::string& why_not) {
    if (!display_available(why_not)) return std::nullopt;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why_not = std::string("no video: ") + SDL_GetError();
        return std::nullopt;
    }
    Video video;
    int w = 0, h = 0;
    window_size(w, h);
    video.window = SDL_CreateWindow("Wrapline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (video.window) {
        video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!video.renderer) video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!video.renderer) {
        why_not = std::string("no window: ") + SDL_GetError();
        return std::nullopt;
    }

    LiveSessionOptions lo = options;
    lo.runtime.real_clock = !lo.exact;
    lo.ads = SdkMode::Window;
    open_addresses_on_desktop(lo.runtime);
    auto session = std::make_unique<LiveSession>(lo);
    Runtime* rt = &session->runtime();
    auto renderer = std::make_unique<SdlRenderer>(video.renderer, atlas_path(rt->assets()), &rt->log());
    // Frames that show what is already on screen are neither drawn nor presented.
    QuietRenderer quiet(*renderer);
    SceneDrawer& drawer = rt->add_subsystem<SceneDrawer>(&quiet);
    AdScreen* ads = ad_screen_of(*rt);
    std::optional<AdOverlay> overlay;
    if (ads) drawer.set_overlay(&overlay.emplace(*ads));
    if (AudioSystem* audio = rt->subsystem<AudioSystem>()) audio->set_output(std::make_unique<SdlAudioOutput>(&rt->log()));
    PointerBridge bridge(video.window, *session, ads, rt->time());
    WindowHabits habits(
        video.window, *rt, [&session](bool paused) { paused ? session->pause() : session->resume(); },
        [&session] { session->back(); });
    habits.restore_and_show();

    // A watched scene that does not load shows its error and waits for a fix.
    const PlayStart& start = lo.start;
    int status = session->start() || start.watch ? 0 : 2;
    std::optional<SceneWatch> watch;
    std::optional<WatchBanner> banner;
    if (start.watch) {
        watch.emplace(*rt).begin(start_scene_file(*rt, start), start.file.empty() ? start.scene : -1);
        drawer.set_overlay(&banner.emplace(*watch, overlay ? &*overlay : nullptr));
    }
    using clock = std::chrono::steady_clock;
    auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            // An exact session's log is the replay's: the close is its `quit` step.
            if (lo.exact) std::printf("window closed\n");
            else rt->log().debug("window closed");
            session->quit();
            return;
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F9) return session->add_checks();
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12)
            return session->write_black_box("F12");
        // The window's pixels are gone or stretched: show the frame again.
        if (e.type == SDL_WINDOWEVENT) quiet.show_next();
        if (!habits.handle(e)) bridge.handle(e);
    };
    auto next_frame = clock::now();
    while (status == 0 && !session->quit_requested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (session->quit_requested()) break;
        if (seconds && rt->time().time >= *seconds) {
            session->quit();
            break;
        }
        session->frame();
        if (watch) watch->poll(std::chrono::duration<double>(clock::now().time_since_epoch()).count());
        // A cap for when vsync is not there (software renderers, virtual
        // displays), and for frames that presented nothing. The wait sleeps
        // in the event queue, so input is taken in as it comes.
        const float fps = rt->time().target_frame_rate > 0 ? rt->time().target_frame_rate : 60;
        // A late frame is not caught up with a burst: the next one starts at once.
        const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        next_frame = std::max(next_frame + period, clock::now());
        while (!session->quit_requested()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next_frame - clock::now()).count();
            if (left <= 0 || !SDL_WaitEventTimeout(&e, int(left))) break;
            handle(e);
        }
    }
    habits.keep_state();
    if (!session->quit_requested()) session->quit();
    // Not a line of the game's: an exact session's log stays the replay's.
    const std::string shown = "window: " + std::to_string(quiet.frames_shown()) + " frames shown, " +
                              std::to_string(quiet.frames_skipped()) + " unchanged";
    if (lo.exact) std::printf("%s\n", shown.c_str());
    else rt->log().debug(shown);
    if (!record_file.empty() && !write_recording(session->recording(), record_file)) status = status ? status : 1;
    drawer.set_renderer(nullptr);
    drawer.set_overlay(nullptr);
    renderer.reset();
    session.reset();
    return status;
}

}  // namespace wrapline
