#include "app/window/window_front_end.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/services/app_services.h"
#include "app/window/atlas_file.h"
#include "app/window/display_check.h"
#include "app/window/frame_stats_overlay.h"
#include "app/session/live_session.h"
#include "app/session/play_start.h"
#include "app/scenario/sdk_setup.h"
#include "app/watch/scene_watch.h"
#include "app/watch/watch_banner.h"
#include "app/window/window_habits.h"
#include "app/window/window_pointer.h"
#include "engine/audio/audio_system.h"
#include "engine/draw/scene_drawer.h"
#include "engine/render/camera.h"
#include "engine/render/quiet_renderer.h"
#include "engine/runtime.h"
#include "platform/modules/window_module.h"
#include "platform/simulated_ads/ad_overlay.h"
#include "platform/simulated_ads/ad_screen.h"

namespace wrapline {

namespace {

// A portrait window that fits the usable part of the first display.
WindowSize window_size(WindowSize usable) {
    const int h = std::clamp(int(float(usable.height) * 0.9f), 320, int(kScreenHeight));
    return {int(float(h) * kScreenWidth / kScreenHeight), h};
}

}  // namespace

std::optional<int> play_in_window(const WindowModuleApi& module, const LiveSessionOptions& options,
                                  std::optional<double> seconds, const std::string& record_file,
                                  bool print_stats, std::string& why_not) {
    if (!display_available(why_not)) return std::nullopt;
    std::unique_ptr<GameWindow> window = module.open_window({"Wrapline", &window_size}, why_not);
    if (!window) return std::nullopt;

    LiveSessionOptions lo = options;
    lo.runtime.real_clock = !lo.exact;
    lo.ads = SdkMode::Window;
    open_addresses_on_desktop(lo.runtime);
    auto session = std::make_unique<LiveSession>(lo);
    Runtime* rt = &session->runtime();
    std::unique_ptr<Renderer> renderer = window->make_renderer(atlas_path(rt->assets()), warnings_into(rt->log()));
    // Frames that show what is already on screen are neither drawn nor presented.
    QuietRenderer quiet(*renderer);
    SceneDrawer& drawer = rt->add_subsystem<SceneDrawer>(&quiet);
    AdScreen* ads = ad_screen_of(*rt);
    std::optional<AdOverlay> overlay;
    if (ads) drawer.set_overlay(&overlay.emplace(*ads));
    if (AudioSystem* audio = rt->subsystem<AudioSystem>()) audio->set_output(module.make_audio_output(warnings_into(rt->log())));
    WindowPointer pointer(*window, *session, ads, rt->time());
    WindowHabits habits(
        *window, *rt, [&session](bool paused) { paused ? session->pause() : session->resume(); },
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
    FrameStats stats;
    SceneOverlay* covers = banner ? static_cast<SceneOverlay*>(&*banner) : overlay ? &*overlay : nullptr;
    FrameStatsOverlay readout(stats, covers);
    drawer.set_overlay(&readout);
    using clock = std::chrono::steady_clock;
    auto handle = [&](const WindowEvent& e) {
        using Kind = WindowEvent::Kind;
        if (e.kind == Kind::Quit) {
            // An exact session's log is the replay's: the close is its `quit` step.
            if (lo.exact) std::printf("window closed\n");
            else rt->log().debug("window closed");
            session->quit();
            return;
        }
        const bool pressed = e.kind == Kind::KeyDown && !e.repeat;
        if (pressed && e.key == WindowKeyCode::F9) return session->add_checks();
        if (pressed && e.key == WindowKeyCode::F12) return session->write_black_box("F12");
        if (pressed && e.key == WindowKeyCode::F3) {
            stats.toggle();
            quiet.show_next();
            // Not a line of the game's: an exact session's log stays the replay's.
            if (!lo.exact) rt->log().debug(stats.shown() ? "window: frame readout on" : "window: frame readout off");
            return;
        }
        // The window's pixels are gone or stretched: show the frame again.
        if (e.of_window()) quiet.show_next();
        if (!habits.handle(e)) pointer.handle(e);
    };
    auto next_frame = clock::now();
    while (status == 0 && !session->quit_requested()) {
        WindowEvent e;
        while (window->poll(e)) handle(e);
        if (session->quit_requested()) break;
        if (seconds && rt->time().time >= *seconds) {
            session->quit();
            break;
        }
        FrameStopwatch stopwatch;
        stopwatch.start();
        const bool readout_drawn = stats.shown();
        session->frame();
        const auto calls = uint32_t(quiet.calls_of_last_frame());
        const uint32_t own = readout_drawn ? FrameStatsOverlay::kOwnCalls : 0;
        stats.add(std::chrono::duration<double>(clock::now().time_since_epoch()).count(),
                  stopwatch.stop(calls > own ? calls - own : 0));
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
            if (left <= 0 || !window->wait(e, int(left))) break;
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
    if (print_stats) {
        std::fputs(FrameStats::report(stats.summary()).c_str(), stdout);
        std::fflush(stdout);
    }
    if (!record_file.empty() && !write_recording(session->recording(), record_file)) status = status ? status : 1;
    drawer.set_renderer(nullptr);
    drawer.set_overlay(nullptr);
    renderer.reset();
    session.reset();
    return status;
}

}  // namespace wrapline
