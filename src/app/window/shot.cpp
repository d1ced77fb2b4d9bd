/*
 * Checks the options, builds a scenario, and runs it through run_scenario with two hooks that do
 * the picture work. The start hook adds a drawer and notes the game time; the finish hook runs
 * what is left of the requested time and draws one frame into an offscreen picture. The hooks
 * share take_shot's locals by reference, and the finish hook uses the drawer the start hook
 * stored, so their order matters.
 */
#include "app/window/shot.h"

#include <cstdio>
#include <memory>

#include "app/window/atlas_file.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
#include "engine/draw/scene_drawer.h"
#include "engine/runtime.h"
#include "platform/modules/window_module.h"
#include "platform/simulated_ads/ad_overlay.h"

namespace wrapline {

int take_shot(const WindowModuleApi& module, const ShotOptions& options) {
    if (options.png_file.empty()) {
        std::fprintf(stderr, "wrapline: shot needs the PNG file to write\n");
        return 2;
    }
    if (options.scene < 0 && options.script.empty()) {
        std::fprintf(stderr, "wrapline: shot needs --scene N (or a --script that opens a scene)\n");
        return 2;
    }
    if (options.at < 0) {
        std::fprintf(stderr, "wrapline: --at must not be negative\n");
        return 2;
    }

    Scenario scenario;
    if (!options.script.empty()) {
        ScenarioParseResult parsed = parse_scenario(options.script);
        if (!parsed.ok()) {
            std::fputs(parsed.error_text().c_str(), stderr);
            return 2;
        }
        scenario = std::move(*parsed.scenario);
    } else {
        // With no script there is no scenario file to name, so the PNG's name fills those fields.
        scenario.file = options.png_file;
        scenario.stage.seed = options.seed;
        scenario.start.where.file = options.png_file;
    }
    // Comes after the script is parsed, so --scene replaces the script's own start while its stage
    // and steps stay.
    if (options.scene >= 0) {
        scenario.start.kind = Start::Kind::BuildIndex;
        scenario.start.build_index = options.scene;
    }

    SceneDrawer* drawer = nullptr;
    std::unique_ptr<AdOverlay> ads;
    double opened_at = 0;
    std::string problem;
    bool written = false;
    RunnerOptions runner;
    runner.content_dir = options.content_dir;
    runner.data_dir = options.data_dir;
    runner.config_file = options.config_file;
    runner.echo_log = false;
    // The runner's output goes to stderr, which leaves stdout to the "wrote" line.
    runner.out = stderr;
    runner.on_start = [&](Runtime& rt) {
        // Drawing stays off while the scenario runs: the drawer only notes
        // particle plays, so a burst under way shows in the picture.
        drawer = &rt.add_subsystem<SceneDrawer>();
        drawer->set_drawing(false);
        if (const AdScreen* screen = ad_screen_of(rt)) {
            // The drawer gets a plain pointer, so the overlay is owned outside the hook to be
            // there still when the frame is drawn.
            ads = std::make_unique<AdOverlay>(*screen);
            drawer->set_overlay(ads.get());
        }
        opened_at = rt.time().time;
    };
    runner.on_finish = [&](Runtime& rt) {
        // Opened at 2 s with --at 5 and a script that ended at 4 s, 2 + 5 - 4 leaves 3 s to run. A
        // script that ran past the requested time gets no more, and the picture shows the later
        // moment.
        const double remaining = opened_at + options.at - rt.time().time;
        if (remaining > 0) rt.run_seconds(remaining);
        std::unique_ptr<OffscreenPicture> picture =
            module.make_offscreen(atlas_path(rt.assets()), warnings_into(rt.log()), 720, 1280, problem);
        if (!picture) return;
        drawer->set_renderer(&picture->renderer());
        drawer->render(rt);
        // The picture owns the renderer and is destroyed when this hook returns, so the drawer
        // must let go of it here.
        drawer->set_renderer(nullptr);
        problem = picture->save_png(options.png_file);
        written = problem.empty();
    };
    ScenarioOutcome outcome = run_scenario(scenario, runner);
    if (outcome.bad_input) return 2;
    if (!written) {
        // The problem text is still empty when the finish hook was never reached, hence the
        // general message.
        std::fprintf(stderr, "wrapline: %s\n", problem.empty() ? "the shot was not taken" : problem.c_str());
        return 2;
    }
    std::printf("wrote %s\n", options.png_file.c_str());
    return outcome.failed_checks ? 1 : 0;
}

}  // namespace wrapline
