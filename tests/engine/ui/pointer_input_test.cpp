/*
 * Tests how presses, moves and releases turn into handler calls on components. A test feeds input
 * through press(), move_to() and release(), which only queue, and then runs rt.frame(), which
 * delivers the events; a recording component on the target keeps what arrived for comparison. The
 * fixture supplies one runtime, camera and input, plus helpers that make world objects with
 * colliders or elements on a shared canvas. The last test stands apart: it builds its own runtime
 * and calls the ray picker directly.
 */
#include "engine/ui/pointer_input.h"

#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Probe;
using testing::test_options;

// Records every pointer event it gets, as "kind@x,y".
class Touch : public Component,
              public PointerDownHandler,
              public DragHandler,
              public PointerUpHandler,
              public EndDragHandler {
public:
    static constexpr const char* kTypeName = "Touch";
    // Grows in step with events, both filled by note(), so got[i] is the kind of the event held in
    // events[i]. Tests compare this list for order and read events only where position or delta
    // matters.
    std::vector<std::string> got;
    std::vector<PointerEvent> events;
    void on_pointer_down(const PointerEvent& e) override { note("down", e); }
    void on_drag(const PointerEvent& e) override { note("drag", e); }
    void on_pointer_up(const PointerEvent& e) override { note("up", e); }
    void on_end_drag(const PointerEvent& e) override { note("end_drag", e); }

private:
    void note(const char* kind, const PointerEvent& e) {
        got.push_back(kind);
        events.push_back(e);
    }
};

// Implements the press handler alone, so it shows that drag, release and end-of-drag calls pass
// over a component without those interfaces.
class DownOnly : public Component, public PointerDownHandler {
public:
    static constexpr const char* kTypeName = "DownOnly";
    int downs = 0;
    void on_pointer_down(const PointerEvent&) override { ++downs; }
};

using Events = std::vector<std::string>;

class PointerTest : public ::testing::Test {
protected:
    // Adds this file's component types on top of those the shared test options register. The
    // earlier callback is copied into base and captured by value, because o.register_types is
    // overwritten and a lambda calling it through o would call itself.
    static RuntimeOptions options() {
        RuntimeOptions o = test_options();
        auto base = o.register_types;
        o.register_types = [base](TypeRegistry& t) {
            base(t);
            t.add<Touch>();
            t.add<DownOnly>();
        };
        return o;
    }

    // 128 px per unit; world (0, 0) is screen (360, 640).
    static Camera& make_camera(Runtime& rt) {
        GameObject& cam = rt.world().create_object("Main Camera");
        // Ten units in front of the z 0 plane where the tests put most objects, which is why
        // world_point(10) lands on z 0.
        cam.set_position({0, 0, -10});
        Camera& c = cam.add_component<Camera>();
        // Half the view height in world units: 1280 px / (2 * 5) gives the 128 px per unit that
        // the expected numbers rely on.
        c.size = 5;
        return c;
    }

    // Presses reach world objects through their colliders.
    Touch& touchable(const char* name, Vec3 at) {
        GameObject& o = rt.world().create_object(name);
        o.set_position(at);
        // Half a unit is 64 px on screen, so objects placed two units apart do not overlap and a
        // press at one centre misses the other.
        o.add_component<SphereCollider>().radius = 0.5f;
        return o.add_component<Touch>();
    }
    Vec2 screen(Vec3 world) const { return camera.world_to_screen(world).xy(); }

    // Finds or creates, so elements made through ui() without a parent become siblings on one
    // canvas, where sibling order decides which is in front. Tests that use only world objects
    // never create it.
    GameObject& canvas() {
        if (GameObject* c = rt.world().find("Canvas")) return *c;
        GameObject& c = rt.world().create_object("Canvas");
        c.add_component<Canvas>();
        return c;
    }
    template <class T>
    T& ui(const char* name, Rect rect, GameObject* parent = nullptr) {
        GameObject& o = rt.world().create_object(name, parent ? parent : &canvas());
        T& element = o.add_component<T>();
        element.set_rect(rect);
        return element;
    }

    // Declaration order matters: members are initialised top to bottom, and both camera and input
    // are taken from rt.
    Runtime rt{options()};
    Camera& camera = make_camera(rt);
    PointerInput& input = *rt.subsystem<PointerInput>();
};

TEST_F(PointerTest, PressDragReleaseGoToThePressedObjectInOrder) {
    Touch& hand = touchable("Hand", {1, 1, 0});
    input.press(screen({1, 1, 0}));
    EXPECT_TRUE(hand.got.empty()) << "events wait for the frame's pointer phase";
    rt.frame();
    EXPECT_EQ(hand.got, (Events{"down"}));
    EXPECT_EQ(input.pressed_object(), &hand.object());
    input.move_to({500, 800});
    rt.frame();
    // Move and release share a frame, yet the drag is still delivered before the up, and end_drag
    // comes last.
    input.move_to({520, 790});
    input.release();
    rt.frame();
    EXPECT_EQ(hand.got, (Events{"down", "drag", "drag", "up", "end_drag"}));
    // Index 2 is the second drag, after down and the first drag. Its delta counts from the
    // previous move: (520 - 500, 790 - 800) = (20, -10).
    EXPECT_EQ(hand.events[2].screen_position, (Vec2{520, 790}));
    EXPECT_EQ(hand.events[2].delta, (Vec2{20, -10}));
    EXPECT_EQ(input.position(), (Vec2{520, 790}));
    EXPECT_FALSE(input.is_pressed());
    EXPECT_EQ(input.pressed_object(), nullptr);
    // Moves after the release are no drags.
    input.move_to({0, 0});
    rt.frame();
    EXPECT_EQ(hand.got.size(), 5u);
}

TEST_F(PointerTest, DragStaysWithThePressedObjectWhenThePointerLeavesIt) {
    Touch& hand = touchable("Hand", {0, 0, 0});
    Touch& other = touchable("Other", {2, 2, 0});
    input.press(screen({0, 0, 0}));
    // Two moves within one frame give two drags; they are not merged into the last position.
    input.move_to(screen({2, 2, 0}));  // right over the other object
    input.move_to({5, 5});             // and off the screen's content
    input.release();
    rt.frame();
    EXPECT_EQ(hand.got, (Events{"down", "drag", "drag", "up", "end_drag"}));
    EXPECT_TRUE(other.got.empty());
}

TEST_F(PointerTest, PressOnNothingDeliversNothing) {
    Touch& hand = touchable("Hand", {0, 0, 0});
    input.press(screen({3, 3, 0}));
    // The target is chosen at the press, so moving onto the hand afterwards does not start a drag
    // on it. The pointer position still follows.
    input.move_to(screen({0, 0, 0}));
    input.release();
    rt.frame();
    EXPECT_TRUE(hand.got.empty());
    EXPECT_EQ(input.position(), screen({0, 0, 0}));
}

TEST_F(PointerTest, UiIsHitBeforeTheWorld) {
    Touch& hand = touchable("Hand", {0, 0, 0});
    // The physics picker would find the hand anywhere.
    input.set_picker([&](Vec3, Vec3) { return &hand.object(); });
    Button& button = ui<Button>("Pause", {300, 600, 120, 80});
    Touch& on_button = button.object().add_component<Touch>();
    // Inside the button's rect, x 300 to 420 and y 600 to 680, and also the hand's centre on
    // screen. With no move in between there is no drag, but end_drag still follows up.
    input.press({360, 640});
    input.release();
    rt.frame();
    EXPECT_EQ(on_button.got, (Events{"down", "up", "end_drag"}));
    EXPECT_TRUE(hand.got.empty());
    // Outside the button the picker's object gets the press.
    input.press({10, 10});
    input.release();
    rt.frame();
    EXPECT_EQ(hand.got, (Events{"down", "up", "end_drag"}));
}

TEST_F(PointerTest, TheFrontmostUiElementTakesThePress) {
    Touch& back = ui<Image>("Back", {0, 0, 720, 1280}).object().add_component<Touch>();
    Touch& front = ui<Image>("Front", {200, 200, 100, 100}).object().add_component<Touch>();
    // One tap records three events (down, up, end_drag), so the sizes checked below rise by 3 for
    // the element that took it and stay put for the other.
    auto tap = [&](Vec2 at) {
        input.press(at);
        input.release();
        rt.frame();
    };
    tap({250, 250});
    EXPECT_EQ(front.got.size(), 3u);
    EXPECT_TRUE(back.got.empty());
    back.object().set_as_last_sibling();  // now drawn over the front one
    tap({250, 250});
    EXPECT_EQ(back.got.size(), 3u);
    EXPECT_EQ(front.got.size(), 3u);
    // An element that does not take presses lets them through.
    back.object().get_component<Image>()->pointer_target = false;
    tap({250, 250});
    EXPECT_EQ(front.got.size(), 6u);
    // Nothing under an inactive canvas is hit.
    canvas().set_active(false);
    tap({250, 250});
    EXPECT_EQ(front.got.size(), 6u);
    EXPECT_EQ(back.got.size(), 3u);
}

TEST_F(PointerTest, OnlyActiveImplementingComponentsGetEvents) {
    Touch& hand = touchable("Hand", {0, 0, 0});
    GameObject& o = hand.object();
    DownOnly& down_only = o.add_component<DownOnly>();
    Probe& probe = o.add_component<Probe>();
    // A second Touch on the same object, disabled before the press, so the enabled state is
    // checked per component and not per object.
    Touch& disabled = o.add_component<Touch>();
    disabled.set_enabled(false);
    input.press(screen({0, 0, 0}));
    input.move_to({0, 0});
    input.release();
    rt.frame();
    EXPECT_EQ(hand.got, (Events{"down", "drag", "up", "end_drag"}));
    EXPECT_EQ(down_only.downs, 1);
    EXPECT_TRUE(disabled.got.empty());
    EXPECT_EQ(probe.count, 0);
}

// The handlers found for one drag are kept for the next: a component added,
// destroyed or swapped for another between drags must still be seen.
TEST_F(PointerTest, HandlersChangedBetweenDragsAreSeenByTheNextDrag) {
    Touch& hand = touchable("Hand", {0, 0, 0});
    GameObject& o = hand.object();
    input.press(screen({0, 0, 0}));
    input.move_to({1, 1});
    rt.frame();
    // Added after the press, so it gets the next drag without ever having had a down.
    Touch& added = o.add_component<Touch>();
    input.move_to({2, 2});
    rt.frame();
    EXPECT_EQ(added.got, (Events{"drag"}));
    rt.world().destroy(added);
    rt.frame();  // gone at the end of this frame
    // As many components as the last drag saw, one of them another.
    Touch& swapped_in = o.add_component<Touch>();
    input.move_to({3, 3});
    input.release();
    rt.frame();
    EXPECT_EQ(swapped_in.got, (Events{"drag", "up", "end_drag"}));
    EXPECT_EQ(hand.got, (Events{"down", "drag", "drag", "drag", "up", "end_drag"}));
}

// Another object pressed later gets its own handlers, not the last one's.
TEST_F(PointerTest, ASecondPressFindsTheHandlersOfItsOwnObject) {
    Touch& first = touchable("First", {0, 0, 0});
    Touch& second = touchable("Second", {2, 0, 0});
    input.press(screen({0, 0, 0}));
    input.move_to({1, 1});
    input.release();
    input.press(screen({2, 0, 0}));
    input.move_to({1, 1});
    input.release();
    // Both gestures are queued before this single frame, so the handlers must change from one
    // object to the other partway through delivery.
    rt.frame();
    EXPECT_EQ(first.got, (Events{"down", "drag", "up", "end_drag"}));
    EXPECT_EQ(second.got, (Events{"down", "drag", "up", "end_drag"}));
}

TEST_F(PointerTest, APressOnAChildWithoutHandlersGoesToTheHandlingParent) {
    Touch& hand = touchable("Hand", {0, 0, 0});
    GameObject& label = rt.world().create_object("Label", &canvas());
    label.add_component<Image>().set_rect({0, 0, 100, 100});
    // A UI parent with the handler, its label on top.
    GameObject& parent = rt.world().create_object("Knob", &canvas());
    Touch& knob = parent.add_component<Touch>();
    parent.add_component<Image>().set_rect({0, 0, 100, 100});
    // Puts the label over its new parent, so the press at (50, 50) hits the label first and must
    // climb to the knob to find a handler.
    label.set_parent(&parent);
    input.press({50, 50});
    input.release();
    rt.frame();
    EXPECT_EQ(knob.got.size(), 3u);
    EXPECT_TRUE(hand.got.empty());
}

TEST_F(PointerTest, APressedObjectDestroyedMidDragGetsNothingMore) {
    Touch& hand = touchable("Hand", {0, 0, 0});
    input.press(screen({0, 0, 0}));
    rt.frame();
    // The object takes its Touch with it, so hand must not be read after the next frame; the rest
    // of the test asks only input.
    rt.world().destroy(hand.object());
    rt.frame();  // gone at the end of this frame
    input.move_to({1, 1});
    input.release();
    rt.frame();
    EXPECT_FALSE(input.is_pressed());
}

TEST_F(PointerTest, WorldPointAndScreenPointOfObjects) {
    // 128 px right of the centre is x 1, and 256 px below it is y -2, as screen y grows upwards.
    input.press({360 + 128, 640 - 256});
    rt.frame();
    std::optional<Vec3> p = input.world_point(10);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1, 1e-4);
    EXPECT_NEAR(p->y, -2, 1e-4);
    EXPECT_NEAR(p->z, 0, 1e-4);
    GameObject& thing = rt.world().create_object("Thing");
    thing.set_position({-1, 0.5f, 0});
    // Projected through the camera: 360 - 128 = 232 and 640 + 64 = 704. The image below gives its
    // rect's centre in pixels instead: 10 + 50 = 60, 20 + 20 = 40.
    EXPECT_EQ(input.screen_point_of(thing), (std::optional<Vec2>(Vec2{232, 704})));
    Image& img = ui<Image>("Img", {10, 20, 100, 40});
    EXPECT_EQ(input.screen_point_of(img.object()), (std::optional<Vec2>(Vec2{60, 40})));
}

TEST(PointerPicking, StandInPicksTheNearestHandlerAlongTheRay) {
    RuntimeOptions o = test_options();
    auto base = o.register_types;
    o.register_types = [base](TypeRegistry& t) {
        base(t);
        t.add<Touch>();
    };
    Runtime rt(o);
    World& w = rt.world();
    auto make = [&](const char* name, Vec3 at) -> GameObject& {
        GameObject& g = w.create_object(name);
        g.set_position(at);
        g.add_component<Touch>();
        return g;
    };
    GameObject& far = make("Far", {0, 0, 5});
    GameObject& near = make("Near", {0.3f, 0, 1});
    make("Aside", {2, 0, 0});
    w.create_object("Plain").set_position({0, 0, 0});  // no handler: not pickable
    // Near is 11 units along the ray and Far 15. Near is hit although it stands 0.3 to the side,
    // while Aside, 2 to the side, is out of reach.
    EXPECT_EQ(pick_nearest_handler(w, {0, 0, -10}, {0, 0, 100}), &near);
    near.set_active(false);
    EXPECT_EQ(pick_nearest_handler(w, {0, 0, -10}, {0, 0, 100}), &far);
    EXPECT_EQ(pick_nearest_handler(w, {1, 1, -10}, {1, 1, 100}), nullptr);
    far.set_local_scale({4, 4, 1});  // a bigger object reaches further
    EXPECT_EQ(pick_nearest_handler(w, {1, 1, -10}, {1, 1, 100}), &far);
}

}  // namespace
}  // namespace wrapline
