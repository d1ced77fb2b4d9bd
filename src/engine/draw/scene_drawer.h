#pragma once
// Draws the visual model of the scene into a renderer, in the frame's draw
// phase: the main camera's background, the world objects (sprites, collider
// shapes of mesh renderers, ropes, lines) sorted by sprite `order` and then
// hierarchy order, particle bursts over them, then the UI elements in draw
// order (a playing video shows its frame due now). Without a camera only the
// UI is drawn, on black.

#include <optional>
#include <vector>

#include "engine/core/context.h"
#include "engine/render/collider_outline.h"
#include "engine/render/particle_bursts.h"
#include "engine/render/renderer.h"

namespace wrapline {

class Button;
class Camera;
class GameObject;
class Image;
struct SpriteInfo;
class UiElement;
class VideoPlayer;

// How a button shows its state.
enum class ButtonLook { Normal, Pressed, Disabled };

// Drawn over the scene and the UI in the same frame, before it is shown: what
// covers the game (the ads of the simulated SDKs).
class SceneOverlay {
public:
    virtual ~SceneOverlay() = default;
    virtual void draw(Context& rt, Renderer& renderer) = 0;
};

class SceneDrawer : public Subsystem {
public:
    // The tint and size of a pressed button, and the tint over a greyed one.
    static constexpr float kPressedShade = 0.78f;
    static constexpr float kPressedScale = 0.96f;
    static constexpr float kDisabledShade = 0.8f;
    // The squash of a pressed button, without reduced motion.
    static constexpr float kSquashWidth = 1.05f;
    static constexpr float kSquashHeight = 0.88f;
    // The ink edge on each side of the rope, in pixels.
    static constexpr float kRopeEdge = 2.5f;
    // A scene after the first fades in from black over this long.
    static constexpr double kFadeSeconds = 0.25;

    explicit SceneDrawer(Renderer* renderer = nullptr) : renderer_(renderer) {}

    void set_renderer(Renderer* renderer) { renderer_ = renderer; }
    // Null: nothing over the UI.
    void set_overlay(SceneOverlay* overlay) { overlay_ = overlay; }
    // Off: frames only note particle plays; `render` still draws on demand
    // (a screenshot draws once, at the end).
    void set_drawing(bool drawing) { drawing_ = drawing; }
    // How much black lies over the frame at `now` (0 to 1): the fade-in of a
    // scene that followed another.
    float fade_at(double now) const;

    // The player's "reduced motion" setting: no fade, no bursts, no shake,
    // and a press only shades and shrinks its button instead of squashing it.
    void set_reduced_motion(bool reduced) { reduced_motion_ = reduced; }
    bool reduced_motion() const { return reduced_motion_; }

    void draw(Context& rt) override;
    // One whole frame into the renderer, from begin_frame to end_frame.
    void render(Context& rt);

    const ParticleBursts& bursts() const { return bursts_; }

    // A world drawable, sorted by sprite order and then by hierarchy order.
    struct WorldItem {
        enum class Kind { Sprite, Rope, Mesh, Line };
        Kind kind = Kind::Sprite;
        int order = 0;
        const GameObject* object = nullptr;
        const Component* component = nullptr;
    };

private:
    // A world point on the screen, moved by the frame's shake.
    Vec2 screen(const Camera& camera, Vec3 world) const;
    Vec2 screen(const Camera& camera, Vec2 world) const;
    void draw_world(Context& rt, const Camera& camera);
    void draw_sprite_renderer(Context& rt, const Camera& camera, const GameObject& o, const class SpriteRenderer& s);
    void draw_mesh(Context& rt, const Camera& camera, const GameObject& o, const class MeshRenderer& m);
    void draw_rope(Context& rt, const Camera& camera, const GameObject& o, const class Rope& rope);
    void draw_line(Context& rt, const Camera& camera, const class LineRenderer& line);
    void draw_bursts(Context& rt, const Camera& camera);
    // A spark or flash: the sprite on a square `half` from the centre, or a
    // disc in `fallback` when there is no such sprite.
    void draw_spark(Vec2 centre, float half, const SpriteInfo* sprite, float alpha, Color fallback);
    void draw_ui(Context& rt);
    void draw_image(Context& rt, const Image& image, Rect rect, ButtonLook look);
    // `turn` spins the rect about its centre (an image under a turned object).
    void draw_ui_sprite(Context& rt, const std::string& sprite, Rect rect, Color tint, ButtonLook look,
                        Quat turn = Quat::identity());
    // A playing video's frame due now; the placeholder (a dark rect with a
    // play mark) when it is not playing or has no frame to show.
    void draw_video(Context& rt, const VideoPlayer& video, Rect rect);

    Renderer* renderer_;
    SceneOverlay* overlay_ = nullptr;
    bool drawing_ = true;
    bool reduced_motion_ = false;
    Vec2 shake_;
    ComponentId camera_id_;
    bool seen_camera_ = false;
    std::optional<double> scene_started_;
    ParticleBursts bursts_;
    // Kept between frames to spare their allocations.
    std::vector<WorldItem> items_;
    std::vector<Vec2> screen_;
    ColliderOutlines outlines_;
};

// A button's look: greyed when not interactable, pressed while the pointer
// holds a press that began on it (or on an element below it) and is inside it.
ButtonLook button_look(const Button& button, const class PointerInput* pointer);

}  // namespace wrapline
