/*
 * Turns the live scene into renderer calls once per frame. draw() first notes particle plays and
 * main camera changes, then hands over to render(), which fixes the order in which layers cover
 * each other: world, bursts, UI, fade, overlay. World drawables are flattened from the object tree
 * into a list, sorted, and sent to one drawing method per kind; UI elements arrive already
 * ordered. The shake must be set before anything in the world is projected, since every world
 * point passes through screen(), while UI rects never do. The item and point lists are scratch
 * space, refilled at each use.
 */
#include "engine/draw/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rope/rope.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "engine/ui/video_player.h"
#include "engine/video/video_fit.h"
#include "engine/video/video_playback.h"

namespace wrapline {

namespace {

constexpr Color kNoCameraColor{0, 0, 0, 1};
constexpr Color kVideoColor{0.07f, 0.07f, 0.09f, 1};
constexpr Color kVideoMarkColor{1, 1, 1, 0.85f};
constexpr Color kRopeFallbackColor{0.12f, 0.12f, 0.14f, 1};
constexpr const char* kButtonSprite = "button";
constexpr const char* kSparkSprite = "star";

// Multiplies channel by channel, alpha included, so a half-transparent tint also halves the
// opacity of what it is applied to.
Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color look_tint(ButtonLook look) {
    switch (look) {
        case ButtonLook::Pressed: return {SceneDrawer::kPressedShade, SceneDrawer::kPressedShade, SceneDrawer::kPressedShade, 1};
        case ButtonLook::Disabled: return {SceneDrawer::kDisabledShade, SceneDrawer::kDisabledShade, SceneDrawer::kDisabledShade, 1};
        case ButtonLook::Normal: break;
    }
    return {};
}

// Luma weights that add up to 1, so white and greys keep their brightness while colours lose only
// their hue: pure red becomes a grey of 0.299. Alpha passes through unchanged.
Color greyed(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

// A press squashes the button: a little wider and clearly lower, about its
// centre; with reduced motion it only shrinks a touch.
Rect pressed_rect(Rect r, bool reduced_motion) {
    // A 100 by 50 rect at the origin becomes 105 by 44 at (-2.5, 3), or 96 by 48 at (2, 1) with
    // reduced motion. Half of each size difference moves the corner, which keeps the centre in
    // place.
    const float sx = reduced_motion ? SceneDrawer::kPressedScale : SceneDrawer::kSquashWidth;
    const float sy = reduced_motion ? SceneDrawer::kPressedScale : SceneDrawer::kSquashHeight;
    const float w = r.w * sx, h = r.h * sy;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// The corners go round the perimeter, not row by row, because the same array is also used as a
// polygon outline, which would cross itself in another order.
std::array<Vec2, 4> rect_corners(Rect r) {
    return {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}};
}

// The rect's corners spun about its centre; an unturned rect keeps its exact corners.
std::array<Vec2, 4> turned_corners(Rect r, Quat turn) {
    // Skipping the round trip through the centre spares upright rects the rounding error that
    // subtracting and adding it back could bring.
    if (turn == Quat::identity()) return rect_corners(r);
    const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    std::array<Vec2, 4> out = rect_corners(r);
    for (Vec2& p : out) {
        const Vec3 q = turn.rotate({p.x - c.x, p.y - c.y, 0});
        p = {c.x + q.x, c.y + q.y};
    }
    return out;
}

// Moves the colour from `a` towards `b` by `t` but keeps the alpha of `a`: 0.12 mixed with white
// at 0.45 gives 0.516.
Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

constexpr Color kInk{0.176f, 0.165f, 0.243f, 1};  // the art's outline colour, #2d2a3e

// Whether a shape with these screen points can show at all.
bool on_screen(const std::array<Vec2, 4>& p) {
    // Tests the bounding box, so it may keep a turned shape whose box touches the screen while the
    // shape itself misses it, but it doesn't drop one that shows. Touching an edge counts as on
    // screen.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return x1 >= 0 && x0 <= kScreenWidth && y1 >= 0 && y0 <= kScreenHeight;
}

// An unknown or empty alignment falls back to centred.
TextAlign text_align(const std::string& align) {
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    return TextAlign::Center;
}

// A null `o` gives false, so callers may pass the pressed object without checking that there is
// one.
bool is_descendant_or_self(const GameObject* o, const GameObject& of) {
    for (; o; o = o->parent())
        if (o == &of) return true;
    return false;
}

template <class T>
const T* first_enabled(const GameObject& o) {
    for (T* c : o.get_components<T>())
        if (c->enabled()) return c;
    return nullptr;
}

bool has_canvas(const GameObject& o) { return first_enabled<Canvas>(o) != nullptr; }

using WorldItem = SceneDrawer::WorldItem;

// The kind is told once here, so drawing needs no second round of casts.
void collect_world(const World& world, const GameObject& o, std::vector<WorldItem>& out) {
    // Returning here prunes the whole subtree: children of an inactive object, or of one with an
    // enabled canvas, are never visited.
    if (!o.active_self() || has_canvas(o)) return;  // UI is drawn later
    for (auto& owned : o.components()) {
        const Component* c = owned.get();
        // A destroyed component stays in its object's list until the end-of-frame removal, so it
        // has to be skipped by hand here.
        if (!c->enabled() || c->is_destroy_pending()) continue;
        // Only sprites carry an order; the other kinds count as 0. A sprite at -1 therefore lies
        // behind every rope, mesh and line, and one at 1 lies in front of them.
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) out.push_back({WorldItem::Kind::Sprite, s->order, &o, c});
        else if (dynamic_cast<const Rope*>(c)) out.push_back({WorldItem::Kind::Rope, 0, &o, c});
        else if (dynamic_cast<const MeshRenderer*>(c)) out.push_back({WorldItem::Kind::Mesh, 0, &o, c});
        else if (dynamic_cast<const LineRenderer*>(c)) out.push_back({WorldItem::Kind::Line, 0, &o, c});
    }
    // Parents are added before their children, so at equal order a child is drawn over its parent.
    // The look-up gives null for a destroyed child, which drops its subtree.
    for (ObjectId id : o.children())
        if (GameObject* child = world.object(id)) collect_world(world, *child, out);
}

}  // namespace

// Falls linearly from 1 at the scene's start to 0 at kFadeSeconds: 0.125 s in, it gives 0.5. A
// time before the start gives 0, where the formula would exceed 1.
float SceneDrawer::fade_at(double now) const {
    if (reduced_motion_ || !scene_started_) return 0;
    const double t = now - *scene_started_;
    if (t < 0 || t >= kFadeSeconds) return 0;
    return float(1 - t / kFadeSeconds);
}

// The shake is added after projection, so it is an offset in screen units that doesn't depend on
// the camera's zoom.
Vec2 SceneDrawer::screen(const Camera& camera, Vec3 world) const { return camera.world_to_screen(world).xy() + shake_; }
Vec2 SceneDrawer::screen(const Camera& camera, Vec2 world) const { return screen(camera, Vec3{world.x, world.y, 0}); }

// Not being interactable wins over a held press. The position is tested on each call, so sliding
// off the button ends the pressed look and sliding back while still holding restores it. Without a
// pointer the look is never Pressed.
ButtonLook button_look(const Button& button, const PointerInput* pointer) {
    if (!button.interactable) return ButtonLook::Disabled;
    if (pointer && pointer->is_pressed() && is_descendant_or_self(pointer->pressed_object(), button.object()) &&
        button.contains(pointer->position()))
        return ButtonLook::Pressed;
    return ButtonLook::Normal;
}

// Bursts and camera changes are tracked even while drawing is off, so that a later render() finds
// them up to date.
void SceneDrawer::draw(Context& rt) {
    bursts_.observe(rt.world(), rt.time().time);
    // A new main camera is a new scene: it fades in, unless it is the first.
    const Camera* camera = main_camera(rt.world());
    // Compared by id rather than by address, since a new camera could be allocated where a freed
    // one was. With no camera the stored id is reset, so any camera that appears afterwards counts
    // as new and fades in, provided one was seen before.
    const ComponentId camera_id = camera ? camera->id() : ComponentId{};
    if (camera && camera_id != camera_id_) {
        if (seen_camera_) scene_started_ = rt.time().time;
        seen_camera_ = true;
    }
    camera_id_ = camera_id;
    if (drawing_ && renderer_) render(rt);
}

void SceneDrawer::render(Context& rt) {
    if (!renderer_) return;
    Renderer& r = *renderer_;
    r.begin_frame();
    if (const Camera* camera = main_camera(rt.world())) {
        r.clear(camera->background);
        // Set anew for each frame with a camera and cleared under reduced motion, so no offset
        // from an earlier frame lingers. It must come before draw_world and draw_bursts, which
        // project through it.
        shake_ = reduced_motion_ ? Vec2{} : ParticleBursts::shake(bursts_.active(), rt.time().time);
        draw_world(rt, *camera);
        if (!reduced_motion_) draw_bursts(rt, *camera);
    } else {
        r.clear(kNoCameraColor);
    }
    draw_ui(rt);
    // The fade and the overlay must reach the whole screen, so any clip is lifted first. The
    // overlay comes after the fade and is not darkened by it.
    r.set_clip(std::nullopt);
    if (const float fade = fade_at(rt.time().time); fade > 0)
        r.fill_rect({0, 0, kScreenWidth, kScreenHeight}, {0, 0, 0, fade});
    if (overlay_) overlay_->draw(rt, r);
    r.end_frame();
}

void SceneDrawer::draw_world(Context& rt, const Camera& camera) {
    // The items hold bare pointers into the scene, valid only for this drawing pass, so the list
    // is rebuilt each time and only its capacity is reused.
    items_.clear();
    for (GameObject* root : rt.world().roots()) collect_world(rt.world(), *root, items_);
    // The sort must be stable: items of equal order keep the hierarchy order in which they were
    // collected.
    std::stable_sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : items_) {
        const GameObject& o = *item.object;
        switch (item.kind) {
            // The static casts here rely on collect_world having set `kind` from a successful
            // dynamic_cast of the same component.
            case WorldItem::Kind::Sprite: draw_sprite_renderer(rt, camera, o, static_cast<const SpriteRenderer&>(*item.component)); break;
            case WorldItem::Kind::Rope: draw_rope(rt, camera, o, static_cast<const Rope&>(*item.component)); break;
            case WorldItem::Kind::Mesh: draw_mesh(rt, camera, o, static_cast<const MeshRenderer&>(*item.component)); break;
            case WorldItem::Kind::Line: draw_line(rt, camera, static_cast<const LineRenderer&>(*item.component)); break;
        }
    }
}

void SceneDrawer::draw_sprite_renderer(Context& rt, const Camera& camera, const GameObject& o, const SpriteRenderer& s) {
    if (!s.visible || s.sprite.name.empty()) return;
    const SpriteInfo* info = rt.assets().sprite(s.sprite.name);
    // The sprite's world size is its width, and the height follows from the atlas rect's shape:
    // size 2 with a 200 by 100 rect gives 2 by 1 units before scaling. An unknown sprite becomes a
    // one-unit square without a source rect.
    const float width = info ? info->world_size : 1;
    const float aspect = info && info->atlas_rect.w > 0 ? info->atlas_rect.h / info->atlas_rect.w : 1;
    const Quat turn = o.rotation();
    const Vec3 scale = o.lossy_scale();
    // Half the sprite's width and height as turned world vectors. Adding and subtracting them from
    // the centre gives the four corners, so rotation and scale are settled before projection.
    const Vec3 half_x = turn.rotate({scale.x * width / 2, 0, 0});
    const Vec3 half_y = turn.rotate({0, scale.y * width * aspect / 2, 0});
    const Vec3 c = o.position();
    SpriteQuad quad;
    if (info && info->atlas_rect.w > 0 && info->atlas_rect.h > 0) quad.source = info->atlas_rect;
    quad.corners = {screen(camera, c - half_x - half_y), screen(camera, c + half_x - half_y),
                    screen(camera, c + half_x + half_y), screen(camera, c - half_x + half_y)};
    quad.tint = s.color;
    if (on_screen(quad.corners)) renderer_->draw_sprite(quad);
}

void SceneDrawer::draw_mesh(Context& rt, const Camera& camera, const GameObject& o, const MeshRenderer& m) {
    if (!m.visible) return;
    if (o.get_component<Rope>()) return;  // the rope draws itself in this material
    // A sprite showing on the same object stands in for the mesh; drawing both would put the
    // collider's shape over or under the picture.
    if (const SpriteRenderer* s = first_enabled<SpriteRenderer>(o); s && s->visible && !s->sprite.name.empty()) return;
    const Color color = rt.assets().material_color(m.material.name);
    std::vector<ColliderOutline> shapes = outlines_.of(o);
    const float ppu = camera.pixels_per_unit();
    if (shapes.empty()) {  // no collider: a unit quad at the object's transform
        ColliderOutline quad;
        for (Vec2 p : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}})
            quad.points.push_back(o.transform_point({p.x, p.y, 0}).xy());
        shapes.push_back(std::move(quad));
    }
    for (const ColliderOutline& shape : shapes) {
        switch (shape.kind) {
            case ColliderOutline::Kind::Polygon: {
                screen_.clear();
                for (Vec2 p : shape.points) screen_.push_back(screen(camera, p));
                renderer_->fill_polygon(screen_, color);
                break;
            }
            case ColliderOutline::Kind::Circle:
                renderer_->fill_circle(screen(camera, shape.centre), shape.radius * ppu, color);
                break;
            case ColliderOutline::Kind::Capsule:
                // A capsule is one thick stroke between its two end points, as wide as its
                // diameter: radius 0.5 at 100 pixels per unit gives 100 pixels.
                renderer_->draw_polyline({screen(camera, shape.points[0]), screen(camera, shape.points[1])},
                                         2 * shape.radius * ppu, color);
                break;
        }
    }
}

void SceneDrawer::draw_rope(Context& rt, const Camera& camera, const GameObject& o, const Rope& rope) {
    Color color = kRopeFallbackColor;
    // The rope borrows its look from a mesh renderer on the same object: an invisible one hides
    // the rope, and a missing one or an unnamed material leaves the fallback colour.
    if (const MeshRenderer* m = first_enabled<MeshRenderer>(o)) {
        if (!m->visible) return;
        if (!m->material.name.empty()) color = rt.assets().material_color(m->material.name);
    }
    screen_.clear();
    for (Vec2 p : rope.points()) screen_.push_back(screen(camera, p));
    // Two tones over an ink edge, all with round joins: it reads as a cord.
    const float width = rope.width * camera.pixels_per_unit();
    // Widest first, since each stroke covers the middle of the one before. A 10 pixel rope gets
    // strokes of 15, 10 and 3.8 pixels, leaving 2.5 pixels of ink on each side.
    renderer_->draw_polyline(screen_, width + kRopeEdge * 2, kInk);
    renderer_->draw_polyline(screen_, width, color);
    renderer_->draw_polyline(screen_, width * 0.38f, mixed(color, {1, 1, 1, 1}, 0.45f));
}

void SceneDrawer::draw_line(Context& rt, const Camera& camera, const LineRenderer& line) {
    // A single point has no segment to stroke.
    if (!line.visible || line.point_count() < 2) return;
    screen_.clear();
    for (Vec3 p : line.positions()) screen_.push_back(screen(camera, p));
    renderer_->draw_polyline(screen_, line.start_width() * camera.pixels_per_unit(),
                             rt.assets().material_color(line.material.name));
}

void SceneDrawer::draw_bursts(Context& rt, const Camera& camera) {
    const double now = rt.time().time;
    const float ppu = camera.pixels_per_unit();
    const SpriteInfo* spark_sprite = rt.assets().sprite(kSparkSprite);
    for (const ParticleBursts::Burst& b : bursts_.active()) {
        // The flash goes first so that the burst's sparks lie over it. It uses the sprite named
        // after the burst, while all sparks share one sprite; sizes are full widths in world
        // units, hence the halving.
        Spark flash = ParticleBursts::flash(b, now);
        if (flash.alpha > 0)
            draw_spark(screen(camera, flash.world), flash.size * ppu / 2, rt.assets().sprite(b.name), flash.alpha,
                       {1, 1, 0.85f, flash.alpha * 0.6f});
        for (const Spark& s : ParticleBursts::sparks(b, now))
            draw_spark(screen(camera, s.world), s.size * ppu / 2, spark_sprite, s.alpha, {1, 0.85f, 0.2f, s.alpha});
    }
}

void SceneDrawer::draw_spark(Vec2 centre, float half, const SpriteInfo* sprite, float alpha, Color fallback) {
    // The fallback colour already carries its own alpha, so `alpha` matters only for the sprite's
    // tint below.
    if (!sprite) {
        renderer_->fill_circle(centre, half, fallback);
        return;
    }
    SpriteQuad quad;
    quad.source = sprite->atlas_rect;
    quad.corners = rect_corners({centre.x - half, centre.y - half, 2 * half, 2 * half});
    quad.tint = {1, 1, 1, alpha};
    renderer_->draw_sprite(quad);
}

void SceneDrawer::draw_ui_sprite(Context& rt, const std::string& sprite, Rect rect, Color tint, ButtonLook look,
                                 Quat turn) {
    tint = tint * look_tint(look);
    if (sprite.empty()) {
        // A flat fill has no grey flag as the sprite quad does, so its colour is greyed here,
        // after the shade: disabled pure red becomes 0.8 red, then a grey of about 0.24.
        const Color fill = look == ButtonLook::Disabled ? greyed(tint) : tint;
        // fill_rect takes only an upright rect, so a turned one is filled as a polygon.
        if (turn == Quat::identity()) {
            renderer_->fill_rect(rect, fill);
        } else {
            const std::array<Vec2, 4> corners = turned_corners(rect, turn);
            renderer_->fill_polygon({corners.begin(), corners.end()}, fill);
        }
        return;
    }
    SpriteQuad quad;
    if (const SpriteInfo* info = rt.assets().sprite(sprite); info && info->atlas_rect.w > 0 && info->atlas_rect.h > 0)
        quad.source = info->atlas_rect;
    quad.corners = turned_corners(rect, turn);
    quad.tint = tint;
    quad.grey = look == ButtonLook::Disabled;
    renderer_->draw_sprite(quad);
}

void SceneDrawer::draw_image(Context& rt, const Image& image, Rect rect, ButtonLook look) {
    const float fill = image.fill();
    if (fill <= 0) return;
    // The clip crops the image instead of squeezing it: at a fill of 0.25, a 200 pixel wide image
    // shows its left 50 pixels at normal scale.
    if (fill < 1) renderer_->set_clip(Rect{rect.x, rect.y, rect.w * fill, rect.h});
    // An image turns with its object (a sign swinging on its rope); the
    // pressable rect stays upright.
    draw_ui_sprite(rt, image.sprite.name, rect, image.color, look, image.object().rotation());
    // Without this, the elements drawn next would be cropped to this image's filled part.
    if (fill < 1) renderer_->set_clip(std::nullopt);
}

void SceneDrawer::draw_video(Context& rt, const VideoPlayer& video, Rect rect) {
    renderer_->fill_rect(rect, kVideoColor);
    // Null when the video isn't playing or no playback subsystem exists; both lead to the
    // placeholder through an empty Shown.
    VideoPlayback* playback = video.is_playing() ? rt.subsystem<VideoPlayback>() : nullptr;
    const VideoPlayback::Shown shown =
        playback ? playback->frame_for(rt, video.id(), video.url, video.started_at(), rect.w, rect.h)
                 : VideoPlayback::Shown{};
    if (const VideoFrame* frame = shown.frame) {
        // The picture keeps its shape; the dark rect shows beside it.
        const FittedSize size = fit_into(float(frame->width), float(frame->height), rect.w, rect.h);
        // Splits the leftover space evenly: a picture fitted to 200 by 112.5 in a 200 by 200 rect
        // starts 43.75 below the rect's `y`.
        const Rect at{rect.x + (rect.w - size.width) / 2, rect.y + (rect.h - size.height) / 2, size.width, size.height};
        renderer_->draw_rgba({frame->rgba.data(), frame->width, frame->height, shown.stream, shown.serial}, at);
        return;
    }
    // The play mark scales with the shorter side: in a 200 by 120 rect `s` is 30, and the triangle
    // reaches from 12 left of the centre to 18 right of it, 15 above and below.
    const float s = std::min(rect.w, rect.h) * 0.25f;
    const Vec2 c{rect.x + rect.w / 2, rect.y + rect.h / 2};
    renderer_->fill_polygon({{c.x - s * 0.4f, c.y - s / 2}, {c.x + s * 0.6f, c.y}, {c.x - s * 0.4f, c.y + s / 2}},
                            kVideoMarkColor);
}

void SceneDrawer::draw_ui(Context& rt) {
    const PointerInput* pointer = rt.subsystem<PointerInput>();
    for (const UiElement* e : ui_elements_in_draw_order(rt.world())) {
        const GameObject& o = e->object();
        // Looked up on the element's own object, so an image and a button sharing an object shade
        // and squash together, while a label on a child object keeps its rect.
        const Button* button = first_enabled<Button>(o);
        const ButtonLook look = button ? button_look(*button, pointer) : ButtonLook::Normal;
        Rect rect = e->drawn_rect();
        if (look == ButtonLook::Pressed) rect = pressed_rect(rect, reduced_motion_);
        // The first matching type wins, so a Graphic gets the flat fill only when it is not an
        // Image, Button or Text. An element of none of these types draws nothing.
        if (auto* image = dynamic_cast<const Image*>(e)) {
            draw_image(rt, *image, rect, look);
        } else if (dynamic_cast<const Button*>(e)) {
            // A button shows through the image on its object; without one it
            // takes the stock button sprite.
            if (!first_enabled<Image>(o)) draw_ui_sprite(rt, kButtonSprite, rect, {}, look);
        } else if (auto* text = dynamic_cast<const Text*>(e)) {
            renderer_->draw_text(text->text, rect, text->size, text->color, text_align(text->align));
        } else if (auto* graphic = dynamic_cast<const Graphic*>(e)) {
            renderer_->fill_rect(rect, graphic->color);
        } else if (auto* video = dynamic_cast<const VideoPlayer*>(e)) {
            draw_video(rt, *video, rect);
        }
    }
}

}  // namespace wrapline
