#include "engine/ui/ui_element.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;

TEST(UiElement, RectFollowsTheTransform) {
    Runtime rt(test_options());
    GameObject& canvas = rt.world().create_object("Canvas");
    canvas.add_component<Canvas>();
    GameObject& panel = rt.world().create_object("Panel", &canvas);
    GameObject& icon = rt.world().create_object("Icon", &panel);
    Image& image = icon.add_component<Image>();
    image.set_rect({100, 200, 50, 40});
    // The object sits at the rect's centre, in screen pixels.
    EXPECT_EQ(icon.position(), (Vec3{125, 220, 0}));
    EXPECT_EQ(image.rect(), (Rect{100, 200, 50, 40}));

    icon.set_position({400, 300, 0});
    // The size is kept and the corner follows from the centre: 400 - 25 = 375 and 300 - 20 = 280.
    EXPECT_EQ(image.rect(), (Rect{375, 280, 50, 40}));
    panel.set_local_position({10, -20, 0});  // a parent's move carries the rect
    EXPECT_EQ(image.rect(), (Rect{385, 260, 50, 40}));
    // Reflection reads the live rect and writes through set_rect.
    const FieldInfo* rect = image.type().field("rect");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(std::get<Rect>(rect->get(image)), (Rect{385, 260, 50, 40}));
    // The panel is still offset by (10, -20), yet the centre ends up at (10, 5): the rect is given
    // in screen pixels, whatever the parent's position.
    rect->set(image, Rect{0, 0, 20, 10});
    EXPECT_EQ(icon.position(), (Vec3{10, 5, 0}));
    // Scale grows the drawn rect about the centre, not the layout one.
    icon.set_local_scale({2, 3, 1});
    // 20 * 2 = 40 wide and 10 * 3 = 30 high about (10, 5), which puts the corner at (-10, -10).
    EXPECT_EQ(image.drawn_rect(), (Rect{-10, -10, 40, 30}));
    EXPECT_EQ(image.rect(), (Rect{0, 0, 20, 10}));
}

TEST(UiElement, FillStaysWithinZeroAndOne) {
    Runtime rt(test_options());
    Image& image = rt.world().create_object("Bar").add_component<Image>();
    EXPECT_EQ(image.fill(), 1.0f);
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        image.set_fill(in);
        EXPECT_EQ(image.fill(), out);
    }
    // The reflected field must clamp as set_fill does, or loaded data could bring in a fill out of
    // range.
    image.type().field("fill")->set(image, 1.5f);  // as a scene might write it
    EXPECT_EQ(image.fill(), 1.0f);
}

TEST(UiElement, DrawOrderWalksCanvasesDepthFirst) {
    Runtime rt(test_options());
    World& w = rt.world();
    w.create_object("Loose").add_component<Image>();  // not under a canvas
    GameObject& a = w.create_object("A");
    a.add_component<Canvas>();
    Graphic& bg = a.add_component<Graphic>();
    GameObject& a1 = w.create_object("A1", &a);
    Image& a1_image = a1.add_component<Image>();
    Text& a1_label = w.create_object("Label", &a1).add_component<Text>();
    Button& a2 = w.create_object("A2", &a).add_component<Button>();
    GameObject& hidden = w.create_object("Hidden", &a);
    hidden.add_component<Image>();
    hidden.set_active(false);
    Image& disabled = w.create_object("Disabled", &a).add_component<Image>();
    disabled.set_enabled(false);
    GameObject& b = w.create_object("B");
    b.add_component<Canvas>();
    Image& b_image = b.add_component<Image>();

    // A parent comes before its children and siblings go in order, starting with the graphic on
    // the canvas object itself. The loose, inactive and disabled images are left out.
    EXPECT_EQ(ui_elements_in_draw_order(w),
              (std::vector<UiElement*>{&bg, &a1_image, &a1_label, &a2, &b_image}));
    // Moving A1 takes its label along, since a whole subtree is walked before the next sibling.
    a1.set_as_last_sibling();
    EXPECT_EQ(ui_elements_in_draw_order(w),
              (std::vector<UiElement*>{&bg, &a2, &a1_image, &a1_label, &b_image}));
    b.get_component<Canvas>()->set_enabled(false);
    // A disabled canvas drops its elements, here b_image, and leaves the four under A.
    EXPECT_EQ(ui_elements_in_draw_order(w).size(), 4u);
}

// A canvas with a higher sorting order stands over every other canvas,
// however early it was made, and takes the press where both lie; a canvas
// inside it follows its outermost canvas's order.
TEST(UiElement, AHigherSortingOrderDrawsOverAndTakesThePress) {
    Runtime rt(test_options());
    World& w = rt.world();
    GameObject& overlay = w.create_object("Overlay");  // made first, as a kept object is
    overlay.add_component<Canvas>().sortingOrder = 100;
    Graphic& dim = overlay.add_component<Graphic>();
    dim.set_rect({0, 0, 720, 1280});
    GameObject& inner = w.create_object("Inner", &overlay);
    inner.add_component<Canvas>().sortingOrder = -5;  // the outer order rules
    Text& message = inner.add_component<Text>();
    GameObject& level = w.create_object("Level Canvas");
    level.add_component<Canvas>();
    Button& restart = w.create_object("Restart", &level).add_component<Button>();
    restart.set_rect({100, 100, 200, 200});

    EXPECT_EQ(ui_elements_in_draw_order(w), (std::vector<UiElement*>{&restart, &dim, &message}));
    PointerInput* pointer = rt.subsystem<PointerInput>();
    ASSERT_NE(pointer, nullptr);
    pointer->press({200, 200});
    rt.frame();
    EXPECT_EQ(pointer->pressed_object(), &overlay);
    pointer->release();
    rt.frame();

    overlay.set_active(false);  // gone: the button is in front again
    pointer->press({200, 200});
    rt.frame();
    EXPECT_EQ(pointer->pressed_object(), &restart.object());
}

}  // namespace
}  // namespace wrapline
