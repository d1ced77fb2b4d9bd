/*
 * Checks what a click on a Button sets off, both through click() called directly and through
 * pointer input. A click runs the bindings in on_click first, each naming an object id, a
 * component type and an operation, and then the listeners added from code. The fixture sets up one
 * button under a canvas and a Probe on a separate object as the bindings' target. Results are read
 * from the probe's count, the shared probe_calls() list and the runtime's log. Direct clicks act
 * at once, while tap() needs a frame to deliver its input.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Hub;
using testing::Probe;
using testing::probe_calls;
using testing::test_options;

// Members are public because the case table's lambdas reach them through a ButtonTest&, which
// protected access would not allow from a test's derived class.
class ButtonTest : public ::testing::Test {
public:
    ButtonTest() {
        canvas.add_component<Canvas>();
        // The rect is x, y, width, height, so the button covers x 100 to 300 and y 100 to 200; the
        // pointer tests choose their points against these bounds.
        button.set_rect({100, 100, 200, 100});
    }
    Binding bind(const char* call, OpArg arg = {}) { return {target.object().id(), "Probe", call, arg}; }
    void tap(Vec2 down, Vec2 up) {
        input.press(down);
        input.move_to(up);
        input.release();
        rt.frame();
    }

    // Declaration order matters: rt is built first, as the references below point into its world,
    // and canvas precedes button, which takes it as parent.
    Runtime rt{test_options()};
    GameObject& canvas = rt.world().create_object("Canvas");
    Button& button = rt.world().create_object("Play", &canvas).add_component<Button>();
    Probe& target = rt.world().create_object("Loader").add_component<Probe>();
    PointerInput& input = *rt.subsystem<PointerInput>();
};

TEST_F(ButtonTest, ClickCallsBindingsInOrderThenListeners) {
    button.on_click = {bind("Add", 3), bind("Ping"), bind("Add", 4)};
    button.add_listener([] { probe_calls().push_back("listener 1"); });
    button.add_listener([&] { probe_calls().push_back("listener 2, count " + std::to_string(target.count)); });
    probe_calls().clear();
    EXPECT_TRUE(button.click());
    EXPECT_EQ(target.count, 7);
    // Add leaves no entry in this list, so its two runs show in the count: 3 + 4 = 7, already
    // complete when listener 2 reads it.
    EXPECT_EQ(probe_calls(), (std::vector<std::string>{"Loader.Ping", "listener 1", "listener 2, count 7"}));
}

TEST_F(ButtonTest, AButtonThatCannotBeClickedDoesNothing) {
    struct Case {
        const char* what;
        std::function<void(ButtonTest&)> spoil;
    };
    const Case cases[] = {
        {"not interactable", [](ButtonTest& t) { t.button.interactable = false; }},
        {"inactive", [](ButtonTest& t) { t.canvas.set_active(false); }},
        {"disabled", [](ButtonTest& t) { t.button.set_enabled(false); }},
    };
    int listened = 0;
    button.on_click = {bind("Add", 1)};
    button.add_listener([&] { ++listened; });
    for (const Case& c : cases) {
        // Undo the previous case's change, so that each case has a single reason to refuse the
        // click.
        button.interactable = true;
        canvas.set_active(true);
        button.set_enabled(true);
        c.spoil(*this);
        EXPECT_FALSE(button.click()) << c.what;
        tap({150, 150}, {150, 150});
        EXPECT_EQ(target.count, 0) << c.what;
        EXPECT_EQ(listened, 0) << c.what;
    }
}

TEST_F(ButtonTest, RemovedListenersAreNotCalled) {
    int a = 0, b = 0, c = 0;
    auto id_a = button.add_listener([&] { ++a; });
    // Declared ahead of the call because the lambda needs its own id, which is known once
    // add_listener returns; hence the capture by reference.
    Button::ListenerId id_b = 0;
    // A listener that removes another one and itself during the click.
    id_b = button.add_listener([&] {
        ++b;
        button.remove_listener(id_b);
        button.remove_listener(id_a);
    });
    button.add_listener([&] { ++c; });
    button.click();
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 1, 1}));
    button.click();
    // The removals in mid-click did not make c miss its turn, and they hold for the second click,
    // so c alone goes from 1 to 2.
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(button.listener_count(), 1u);
    button.remove_all_listeners();
    button.click();
    EXPECT_EQ(c, 2);
}

TEST_F(ButtonTest, ABindingWithAGoneTargetIsLoggedAndTheRestStillRun) {
    GameObject& gone = rt.world().create_object("Gone");
    gone.add_component<Probe>();
    button.on_click = {{gone.id(), "Probe", "Add", 1}, bind("Add", 2)};
    rt.world().destroy(gone);
    // The frame completes the destroy; the two tests after this one click without it.
    rt.frame();
    button.click();
    EXPECT_EQ(target.count, 2);
    bool logged = false;
    for (auto& l : rt.log().lines()) logged = logged || l.text.find("target object is gone") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ButtonTest, ABindingToAComponentDestroyedThisFrameCallsNothing) {
    button.on_click = {bind("Add", 1)};
    rt.world().destroy(target);  // the component only; no frame ran since
    // The result says that the button took the click, not that a binding ran, so it stays true
    // here.
    EXPECT_TRUE(button.click());
    EXPECT_EQ(target.count, 0);
    bool logged = false;
    for (auto& l : rt.log().lines()) logged = logged || l.text.find("'Loader' has no Probe") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ButtonTest, ABindingToAnObjectDestroyedThisFrameCallsNothing) {
    button.on_click = {bind("Add", 1)};
    rt.world().destroy(target.object());  // no frame ran since
    EXPECT_TRUE(button.click());
    EXPECT_EQ(target.count, 0);
    bool logged = false;
    for (auto& l : rt.log().lines()) logged = logged || l.text.find("target object is gone") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ButtonTest, ADestroyedButtonIsNotClicked) {
    button.on_click = {bind("Add", 1)};
    rt.world().destroy(button);
    EXPECT_FALSE(button.click());
    EXPECT_EQ(target.count, 0);
}

TEST_F(ButtonTest, PointerClicksWhenPressAndReleaseAreOnTheButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    // Both ends must be on the button: (400, 150) is past its right edge at 300, while the corners
    // (100, 100) and (300, 200) count as inside.
    const Case cases[] = {
        {"press and release inside", {150, 150}, {290, 190}, 1},
        {"release outside", {150, 150}, {400, 150}, 0},
        {"press outside, release inside", {50, 50}, {150, 150}, 0},
        {"on the edge", {100, 100}, {300, 200}, 1},
    };
    int clicks = 0;
    button.add_listener([&] { ++clicks; });
    for (const Case& c : cases) {
        clicks = 0;
        tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonTest, PressOnTheLabelClicksTheButton) {
    Text& label = rt.world().create_object("Label", &button.object()).add_component<Text>();
    label.set_rect({120, 120, 160, 60});
    label.text = "Play";
    int clicks = 0;
    button.add_listener([&] { ++clicks; });
    // (200, 150) lies inside both rects, so the child text must not keep the press from its parent
    // button.
    tap({200, 150}, {200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ABindingsArgumentPicksTheOverloadAndMayBeOfAnyFieldType) {
    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    const ObjectId at = hub.object().id();
    button.on_click = {{at, "Hub", "Op", {}},
                       {at, "Hub", "Op", true},
                       {at, "Hub", "Names", std::vector<std::string>{"a", "b"}},
                       {at, "Hub", "Pick", target.id()},
                       {at, "Hub", "Names", {}}};  // no overload without an argument
    EXPECT_TRUE(button.click());
    // Five bindings give four calls: the empty argument selects Op() and true selects Op(true),
    // while the last Names binding is logged and leaves click() true.
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"Op()", "Op(true)", "Names(a,b)", "Pick(Loader)"}));
    EXPECT_EQ(rt.log().lines().back().text, "Click binding Hub.Names: no such operation");
}

}  // namespace
}  // namespace wrapline
