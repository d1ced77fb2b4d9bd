// The camera, renderer, UI and animator types as scene files set them.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "engine/ui/video_player.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Probe;
using testing::test_options;

// One scene with a value for each field checked below. The second line point has two numbers only,
// to show that z becomes 0. The backdrop comes after the button and covers the whole 720 x 1280
// area, and Promo is inactive; the first test depends on both.
const char* kScene = R"({ "name": "Visual", "objects": [
  { "name": "Main Camera", "position": [0, 0, -10], "components": [
      { "type": "Camera", "size": 4 },
      { "type": "Animator", "controller": "camera_zoom", "enabled": false } ] },
  { "name": "Hand", "position": [1, 2, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "hand", "visible": false },
      { "type": "MeshRenderer", "material": "rope_blue" },
      { "type": "LineRenderer", "points": [[0, 0, 0], [1, 2], [3, 4, 5]], "width": 0.3 },
      { "type": "ParticleEffect", "effect": "spark" },
      { "type": "AudioSource", "clip": "click" },
      { "type": "Probe" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Progress", "components": [ { "type": "Image", "rect": [10, 20, 300, 40], "sprite": "star", "fill": 0.25 } ] },
      { "name": "Next", "components": [
          { "type": "Button", "rect": [200, 100, 320, 120], "interactable": true,
            "onClick": [ { "target": "@Hand", "component": "Probe", "call": "Add", "arg": 3 } ] } ],
        "children": [ { "name": "Label", "components": [
          { "type": "Text", "rect": [220, 120, 280, 80], "text": "Next level", "size": 40 } ] } ] },
      { "name": "Backdrop", "components": [ { "type": "Graphic", "rect": [0, 0, 720, 1280], "color": "#336699" } ] },
      { "name": "Promo", "active": false, "components": [
          { "type": "VideoPlayer", "rect": [60, 400, 600, 340], "url": "promo.mp4" } ] } ] } ] })";

class VisualScene : public ::testing::Test {
protected:
    // Declared before the loader, which is built from this runtime's types and assets.
    Runtime rt{test_options()};
    SceneLoader loader{rt.types(), rt.assets()};
};

// Takes the scene text the whole way: parse_text() turns it into a document, instantiate() builds
// the objects in the world, and the values are read back from the components. At the end a tap
// runs the scene's click binding.
TEST_F(VisualScene, SceneFieldsReachTheComponents) {
    ParsedScene parsed = loader.parse_text(kScene, "visual.json");
    // Without a document there is nothing to instantiate, so the test ends here and shows the
    // parser's first error.
    ASSERT_TRUE(parsed.doc) << parsed.first_error();
    loader.instantiate(*parsed.doc, rt.world());
    World& w = rt.world();

    Camera* camera = main_camera(w);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->size, 4.0f);
    Animator* anim = w.find("Main Camera")->get_component<Animator>();
    EXPECT_EQ(anim->controller.name, "camera_zoom");
    EXPECT_FALSE(anim->enabled());
    // The same flag read through the type's field table, which hands values out as a variant. The
    // field has to agree with the enabled() call above.
    EXPECT_FALSE(std::get<bool>(anim->type().field("enabled")->get(*anim)));

    GameObject* hand = w.find("Hand");
    EXPECT_EQ(hand->get_component<SpriteRenderer>()->sprite.name, "hand");
    EXPECT_FALSE(hand->get_component<SpriteRenderer>()->visible);
    EXPECT_EQ(hand->get_component<MeshRenderer>()->material.name, "rope_blue");
    LineRenderer* line = hand->get_component<LineRenderer>();
    // The point written as [1, 2] arrives as {1, 2, 0}.
    EXPECT_EQ(line->positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 2, 0}, {3, 4, 5}}));
    EXPECT_EQ(line->start_width(), 0.3f);
    EXPECT_EQ(hand->get_component<ParticleEffect>()->effect, "spark");
    EXPECT_EQ(hand->get_component<AudioSource>()->clip.name, "click");

    Image* progress = w.find("Canvas/Progress")->get_component<Image>();
    EXPECT_EQ(progress->rect(), (Rect{10, 20, 300, 40}));
    // The object stands at the centre of its rectangle: 10 + 300 / 2 = 160 and 20 + 40 / 2 = 40.
    EXPECT_EQ(progress->object().position(), (Vec3{160, 40, 0}));
    EXPECT_EQ(progress->sprite.name, "star");
    EXPECT_EQ(progress->fill(), 0.25f);
    Text* label = w.find("Canvas/Next/Label")->get_component<Text>();
    EXPECT_EQ(label->rect(), (Rect{220, 120, 280, 80}));  // a child's rect is on the screen too
    EXPECT_EQ(label->text, "Next level");
    EXPECT_EQ(label->size, 40.0f);
    Graphic* backdrop = w.find("Canvas/Backdrop")->get_component<Graphic>();
    // Formatting the colour gives back the text it was read from, so no channel was swapped or
    // rounded on the way.
    EXPECT_EQ(format_color(backdrop->color), "#336699");
    VideoPlayer* promo = w.find("Canvas/Promo")->get_component<VideoPlayer>();
    EXPECT_EQ(promo->url, "promo.mp4");
    EXPECT_EQ(promo->rect(), (Rect{60, 400, 600, 340}));  // placed though inactive

    // The backdrop is drawn last, over the button: move the button in front,
    // then a tap on its label clicks the scene's binding.
    Button* next = w.find("Canvas/Next")->get_component<Button>();
    EXPECT_TRUE(next->interactable);
    // Without this the backdrop, the later sibling, would lie over the button and take the tap.
    next->object().set_as_last_sibling();
    PointerInput& input = *rt.subsystem<PointerInput>();
    // The point lies in the label (x 220 to 500, y 120 to 200) and in the button behind it (x 200
    // to 520, y 100 to 220). The label must not keep the tap from its parent.
    input.press({300, 150});
    input.release();
    rt.frame();
    // The binding calls Add with 3, so 3 means exactly one click; a second one would have made it
    // 6.
    EXPECT_EQ(hand->get_component<Probe>()->count, 3);
}

// Only the leading fields are fixed; a type may list more after them. Moving or inserting a field
// in front of these breaks the test. For the UI types in the table `rect` comes first.
TEST_F(VisualScene, FieldsAreListedInTheSceneFormatsOrder) {
    struct Case {
        const char* type;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {"Camera", {"size"}},
        {"SpriteRenderer", {"sprite", "visible"}},
        {"MeshRenderer", {"material"}},
        {"LineRenderer", {"points", "width"}},
        {"Animator", {"controller", "enabled"}},
        {"ParticleEffect", {"effect"}},
        {"AudioSource", {"clip"}},
        {"Image", {"rect", "sprite", "fill"}},
        {"Button", {"rect", "interactable", "onClick"}},
        {"Text", {"rect", "text", "size"}},
        {"Graphic", {"rect", "color"}},
        {"VideoPlayer", {"rect", "url"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* t = rt.types().find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        // Checked before the loop so that indexing `fields` stays within bounds.
        ASSERT_GE(t->fields.size(), c.first.size()) << c.type;
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(t->fields[i].name, c.first[i]) << c.type;
        EXPECT_TRUE(t->create) << c.type;
    }
    EXPECT_TRUE(rt.types().find("Image")->is_a("UiElement"));
    // UiElement is a base type only: it is registered, so that is_a() can name it, but has no
    // function to create one, unlike the types in the table.
    EXPECT_FALSE(rt.types().find("UiElement")->create);
    ASSERT_NE(rt.types().find("Canvas"), nullptr);
}

// Each row puts one wrong value on an object named X. The parse must give no document, and its
// first error must say what was expected and name the object, so that the place can be found in a
// large scene file. In the button row the target X exists, but it carries no Probe for the call.
TEST_F(VisualScene, BadUiValuesNameTheField) {
    struct Case {
        const char* component;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"type": "Image", "rect": [1, 2, 3]})", "rectangle [x, y, w, h]"},
        {R"({"type": "Graphic", "color": "blue"})", "colour"},
        {R"({"type": "LineRenderer", "points": [[1]]})", "vector"},
        {R"({"type": "Button", "onClick": [{"target": "@X", "component": "Probe", "call": "Add", "arg": 1}]})", "no Probe"},
        {R"({"type": "Text", "size": "big"})", "a number"},
    };
    for (const Case& c : cases) {
        // Wraps the component in the smallest scene that holds it, leaving the row's value as the
        // only thing to complain about.
        std::string text = std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}";
        ParsedScene parsed = loader.parse_text(text, "ui.json");
        EXPECT_FALSE(parsed.doc) << c.component;
        EXPECT_NE(parsed.first_error().find(c.expect), std::string::npos) << parsed.first_error();
        // The quotes belong to the searched text: they tell the object's name from a stray X
        // elsewhere in the message.
        EXPECT_NE(parsed.first_error().find("'X'"), std::string::npos) << parsed.first_error();
    }
}

}  // namespace
}  // namespace wrapline
