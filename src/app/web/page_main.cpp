// The game in a browser page: the same live session as the desktop window's,
// its frames driven by the browser (one per animation frame), the SDL window
// on the page's canvas, the progress in IndexedDB. The page's script
// (web/shell.html) forwards the back button, the page being hidden or shown,
// and the first tap.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/scenario/sdk_setup.h"
#include "app/services/app_services.h"
#include "app/session/frame_stats.h"
#include "app/session/live_session.h"
#include "app/window/atlas_file.h"
#include "app/window/frame_stats_overlay.h"
#include "app/window/window_habits.h"
#include "app/window/window_pointer.h"
#include "engine/audio/audio_system.h"
#include "engine/draw/scene_drawer.h"
#include "engine/render/camera.h"
#include "engine/render/quiet_renderer.h"
#include "engine/runtime.h"
#include "engine/store/store_opener.h"
#include "platform/module_api/window_api.h"
#include "platform/simulated_ads/ad_overlay.h"
#include "platform/simulated_ads/ad_screen.h"
#include "platform/web/synced_store.h"

namespace wrapline {
namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/data";

// clang-format off
EM_JS(void, wrapline_sync_data, (), {
    if (Module.wraplineSyncing) { Module.wraplineSyncAgain = true; return; }
    Module.wraplineSyncing = true;
    FS.syncfs(false, function(err) {
        Module.wraplineSyncing = false;
        if (err) console.warn("wrapline: saving the progress failed: " + err);
        if (Module.wraplineSyncAgain) { Module.wraplineSyncAgain = false; _wrapline_sync_now(); }
    });
});
EM_JS(void, wrapline_mount_data, (), {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function(err) {
        if (err) console.warn("wrapline: reading the saved progress failed: " + err);
        try { _wrapline_data_ready(); } catch (e) { console.error("wrapline: the game could not start: " + e + "\n" + e.stack); throw e; }
    });
});
EM_JS(void, wrapline_first_frame, (), { if (Module.onFirstFrame) Module.onFirstFrame(); });
// clang-format on

struct Page {
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<LiveSession> session;
    std::unique_ptr<Renderer> renderer;
    std::optional<QuietRenderer> quiet;
    std::optional<AdOverlay> overlay;
    std::optional<WindowPointer> pointer;
    std::optional<WindowHabits> habits;
    FrameStats stats;
    std::optional<FrameStatsOverlay> readout;
    bool first_frame_told = false;
};

Page* g_page = nullptr;

// The page's CSS sizes the canvas (the whole screen), and SDL follows the CSS
// size through every resize and turn: the size asked for is only the first.
WindowSize page_size(WindowSize usable) { return usable; }

// The SDL back ends' warnings, as the game's log lines.
ModuleWarning warnings_into(Log& log) {
    return [&log](const std::string& text) { log.warning(text); };
}

double seconds_now() { return emscripten_get_now() / 1000.0; }

// F3 shows the frame readout as in the desktop window.
bool toggled_readout(Page& page, const WindowEvent& e) {
    if (e.kind != WindowEvent::Kind::KeyDown || e.repeat || e.key != WindowKeyCode::F3) return false;
    page.stats.toggle();
    page.quiet->show_next();
    page.session->runtime().log().debug(page.stats.shown() ? "window: frame readout on" : "window: frame readout off");
    return true;
}

void frame(void*) {
    Page& page = *g_page;
    WindowEvent e;
    while (page.window->poll(e)) {
        if (toggled_readout(page, e)) continue;
        if (e.of_window()) page.quiet->show_next();
        if (!page.habits->handle(e)) page.pointer->handle(e);
    }
    FrameStopwatch stopwatch;
    stopwatch.start();
    const bool readout_drawn = page.stats.shown();
    page.session->frame();
    const auto calls = uint32_t(page.quiet->calls_of_last_frame());
    const uint32_t own = readout_drawn ? FrameStatsOverlay::kOwnCalls : 0;
    page.stats.add(seconds_now(), stopwatch.stop(calls > own ? calls - own : 0));
    if (!page.first_frame_told) {
        page.first_frame_told = true;
        wrapline_first_frame();
    }
}

void start() {
    const WindowModuleApi& module = *wrapline_window_module_entry();
    std::string why_not;
    auto page = std::make_unique<Page>();
    page->window = module.open_window({"Wrapline", &page_size}, why_not);
    if (!page->window) {
        std::fprintf(stderr, "wrapline: no canvas to draw on: %s\n", why_not.c_str());
        return;
    }
    LiveSessionOptions lo;
    lo.runtime = app_runtime_options();
    lo.runtime.content_dir = kContentDir;
    lo.runtime.data_dir = kDataDir;
    lo.runtime.real_clock = true;
    lo.runtime.log_to_stdout = true;
    lo.ads = SdkMode::Window;
    lo.arm_for_crashes = false;
    page->session = std::make_unique<LiveSession>(lo);
    Runtime& rt = page->session->runtime();
    // Every stored value reaches IndexedDB as soon as it is written.
    rt.set_store(std::make_unique<SyncedStore>(open_store(kDataDir, rt.log()), &wrapline_sync_data));
    page->renderer = page->window->make_renderer(atlas_path(rt.assets()), warnings_into(rt.log()));
    page->quiet.emplace(*page->renderer);
    SceneDrawer& drawer = rt.add_subsystem<SceneDrawer>(&*page->quiet);
    AdScreen* ads = ad_screen_of(rt);
    if (ads) page->overlay.emplace(*ads);
    drawer.set_overlay(&page->readout.emplace(page->stats, page->overlay ? &*page->overlay : nullptr, &seconds_now));
    if (AudioSystem* audio = rt.subsystem<AudioSystem>())
        audio->set_output(module.make_audio_output(warnings_into(rt.log())));
    page->pointer.emplace(*page->window, *page->session, ads, rt.time());
    LiveSession* session = page->session.get();
    page->habits.emplace(
        *page->window, rt, [session](bool paused) { paused ? session->pause() : session->resume(); },
        [session] { session->back(); });
    page->window->show();
    if (!page->session->start()) std::fprintf(stderr, "wrapline: the start scene did not load\n");
    g_page = page.release();
    // The browser calls each frame when it paints: no loop blocks the page.
    emscripten_set_main_loop_arg(&frame, nullptr, 0, false);
}

}  // namespace
}  // namespace wrapline

extern "C" {

EMSCRIPTEN_KEEPALIVE void wrapline_data_ready() {
    try {
        wrapline::start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wrapline: the game could not start: %s\n", e.what());
    }
}

EMSCRIPTEN_KEEPALIVE void wrapline_sync_now() { wrapline::wrapline_sync_data(); }

// The browser's back button: the phone's back.
EMSCRIPTEN_KEEPALIVE void wrapline_back() {
    if (wrapline::g_page) wrapline::g_page->session->back();
}

// The page hidden (1) or shown again (0): the app pauses as on a phone, and
// the progress is saved before the browser may drop the page.
EMSCRIPTEN_KEEPALIVE void wrapline_hidden(int hidden) {
    if (!wrapline::g_page) return;
    if (hidden) {
        wrapline::g_page->session->pause();
        wrapline::wrapline_sync_data();
    } else {
        wrapline::g_page->session->resume();
    }
}

// For whoever looks at the page (its tests, a curious player's console):
// the active scene's build index, and a stored integer (-1 when absent).
EMSCRIPTEN_KEEPALIVE int wrapline_active_scene() {
    return wrapline::g_page ? wrapline::g_page->session->runtime().scenes().active_index() : -1;
}

EMSCRIPTEN_KEEPALIVE int wrapline_stored_int(const char* key) {
    if (!wrapline::g_page || !key) return -1;
    wrapline::Store& store = wrapline::g_page->session->runtime().store();
    return store.has_key(key) ? store.get_int(key) : -1;
}

// The frame figures the F3 readout shows, as JSON: the whole run's frames and
// means, the last few seconds' 99th percentiles, whether the readout is shown.
EMSCRIPTEN_KEEPALIVE const char* wrapline_frame_stats() {
    static std::string text;
    if (!wrapline::g_page) return "{}";
    const wrapline::FrameStats::Summary s = wrapline::g_page->stats.summary();
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "{\"frames\":%llu,\"wall_mean_ms\":%.4f,\"cpu_mean_ms\":%.4f,\"draw_calls_mean\":%.2f,"
                  "\"wall_max_ms\":%.4f,\"recent_frames\":%zu,\"wall_p99_ms\":%.4f,\"cpu_p99_ms\":%.4f,"
                  "\"last_wall_ms\":%.4f,\"shown\":%s}",
                  static_cast<unsigned long long>(s.frames), s.wall_mean_ms, s.cpu_mean_ms, s.draw_calls_mean,
                  s.wall_max_ms, s.recent_frames, s.wall_p99_ms, s.cpu_p99_ms, s.last.wall_ms,
                  wrapline::g_page->stats.shown() ? "true" : "false");
    text = buffer;
    return text.c_str();
}

}  // extern "C"

int main() {
    // The saved progress is read from IndexedDB before the game starts.
    wrapline::wrapline_mount_data();
    return 0;
}
