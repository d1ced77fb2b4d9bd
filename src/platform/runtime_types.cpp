/*
 * Registers the built-in component types, physics included, and adds the pointer, audio and
 * physics subsystems to a runtime. Runtime's constructor calls both functions, the types first.
 */
#include "platform/runtime_types.h"

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/audio_system.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/line_renderer.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_effect.h"
#include "platform/physics_registration.h"
#include "platform/pointer_input.h"
#include "platform/rope.h"
#include "platform/runtime.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "platform/video_player.h"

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
    // Pointer input goes in before install_physics, which looks it up to set its picker. The order
    // here is also the order within each frame phase, since the frame loop walks the subsystems as
    // they were added.
    runtime.add_subsystem<PointerInput>(runtime.world());
    runtime.add_subsystem<AudioSystem>();
    install_physics(runtime);
}

}  // namespace wrapline
