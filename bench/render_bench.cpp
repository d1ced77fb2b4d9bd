// Drawing one frame of the shipped first rope level with SDL's software
// renderer at 720 x 1280: the rope wrapped round the shelf, the win panel
// with its text shown, a particle burst under way.
#include <benchmark/benchmark.h>

#include "engine/draw/scene_drawer.h"
#include "engine/render/particle_effect.h"
#include "engine/rope/rope.h"
#include "engine/runtime.h"
#include "game/game_types.h"
#include "app/window/atlas_file.h"
#include "platform/modules/window_module.h"
#include "platform/sdl/render_sdl_offscreen.h"

namespace wrapline {
namespace {

void BM_DrawRopeLevelFrame(benchmark::State& state) {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/content";
    o.register_types = register_game_types;
    Runtime rt(o);
    SceneDrawer& drawer = rt.add_subsystem<SceneDrawer>();
    drawer.set_drawing(false);
    rt.scenes().load_file(o.content_dir + "/scenes/level_003.json");
    if (!rt.scenes().perform_pending_load()) {
        state.SkipWithError("level_003 did not load");
        return;
    }
    rt.run_seconds(0.2);
    // Carry the hand round the right of the shelf and over it.
    GameObject* hand = rt.world().find("Hand");
    for (Vec2 p : {Vec2{0.5f, -2}, Vec2{1.8f, -1}, Vec2{1.9f, 0.6f}, Vec2{0.8f, 1.2f}, Vec2{-0.6f, 1.3f}}) {
        hand->set_position({p.x, p.y, 0});
        rt.run_frames(3);
    }
    if (GameObject* panel = rt.world().find("Canvas/WinPanel")) panel->set_active(true);
    if (GameObject* flash = rt.world().find("Flash")) flash->get_component<ParticleEffect>()->play();
    rt.frame();
    const Rope* rope = rt.world().find("Rope")->get_component<Rope>();
    state.counters["rope_points"] = double(rope->points().size());

    OffscreenCanvas canvas(atlas_path(rt.assets()), warnings_into(rt.log()));
    drawer.set_renderer(&canvas.renderer());
    for (auto _ : state) drawer.render(rt);
    drawer.set_renderer(nullptr);
}
BENCHMARK(BM_DrawRopeLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wrapline
BENCHMARK_MAIN();
