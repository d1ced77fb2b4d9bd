/*
 * Ties the engine's own component classes and frame subsystems to a runtime. The Runtime
 * constructor registers the types early, and only when it has no prepared content, whose registry
 * it then uses instead. It installs the subsystems as its last step, once files, HTTP client and
 * video decoder are in place. Callbacks set here join physics to scenes and to pointer input.
 */
#include "engine/runtime_types.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rope/rope.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "engine/ui/video_player.h"
#include "engine/video/video_location.h"
#include "engine/video/video_playback.h"

namespace wrapline {

void register_runtime_types(TypeRegistry& types) {
    types.add<Camera>();
    types.add<SpriteRenderer>();
    types.add<MeshRenderer>();
    types.add<LineRenderer>();
    types.add<Animator>();
    types.add<ParticleEffect>();
    types.add<AudioSource>();
    types.add<Canvas>();
    types.add<UiElement>();
    types.add<Image>();
    types.add<Button>();
    types.add<Text>();
    types.add<Graphic>();
    types.add<VideoPlayer>();
    register_physics_types(types);
    types.add<Rope>();
}

void install_runtime_subsystems(Runtime& runtime) {
    runtime.add_subsystem<PointerInput>(runtime.world());
    runtime.add_subsystem<AudioSystem>();
    // The decoder is handed over as a reference now, so it must already exist; the content folder
    // and the files are asked for at each lookup.
    runtime.add_subsystem<VideoPlayback>(runtime.videos(), [&runtime](const std::string& url, std::string& why) {
        return video_file_path(url, runtime.options().content_dir,
                               [&runtime](std::string_view path) { return runtime.files().full_path(path); }, why);
    });
    PhysicsSystem& physics = install_physics(runtime);
    // Physics knows nothing of scenes: each loaded scene's gravity is handed to it.
    runtime.scenes().on_loaded([&runtime, &physics] { physics.set_scene_gravity(runtime.scenes().active_gravity()); });
    // Holds physics by reference, as the gravity callback does, so the physics system must live as
    // long as either can be called.
    runtime.subsystem<PointerInput>()->set_picker([&physics](Vec3 from, Vec3 to) { return physics.pick(from, to); });
}

}  // namespace wrapline
