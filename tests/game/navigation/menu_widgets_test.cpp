// The expandable settings menu and the small button widgets.
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "game/navigation/aenimatiion_activ.h"
#include "game/navigation/button_eneble.h"
#include "game/navigation/button_sound.h"
#include "game/navigation/setting_manu.h"
#include "navigation_fixture.h"

namespace wrapline {
namespace {

// Substring search over all log lines the Runtime holds so far, so a match says neither when the
// line was written nor how often.
bool logged(Runtime& rt, const std::string& part) {
    for (auto& line : rt.log().lines())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

// Canvas/Menu with the main button (child 0) and `items` items stacked
// elsewhere, each item off the z = 0 plane so a reset shows.
class SettingManuTest : public ::testing::Test {
protected:
    // Creation order matters here: the main button has to be child 0, the items follow in order,
    // and the menu component comes last, so its first frame finds all the children. Call it once a
    // test, since it appends to item_objects and item_buttons.
    void build(int items) {
        canvas.add_component<Canvas>();
        GameObject& main_object = rt.world().create_object("Settings", &menu_root);
        main_button = &main_object.add_component<Button>();
        main_button->set_rect({560, 560, 100, 100});  // centre (610, 610)
        main_object.add_component<Image>();
        for (int i = 0; i < items; ++i) {
            GameObject& o = rt.world().create_object("Item " + std::to_string(i + 1), &menu_root);
            // Item centres start at (80, 140) and run 100 apart, well away from (610, 610), so an
            // item found on the main button was moved there by the menu.
            o.add_component<Image>().set_rect({float(40 + 100 * i), 100, 80, 80});
            o.set_local_position(o.local_position() + Vec3{0, 0, 7});
            item_buttons.push_back(&o.add_component<Button>());
            o.add_component<Setting_Manu_Items>();
            item_objects.push_back(&o);
        }
        menu = &menu_root.add_component<Setting_Manu>();
        menu->Spacing = {0, 80, 0};
        rt.frame();  // before its first frame the menu collects its parts
    }
    // A real tap on the main button's centre.
    void tap_main() {
        // The tap goes through the pointer's screen position instead of calling click(), so it
        // also depends on what is drawn on top at that point. The closing frame comes before any
        // check of the result.
        PointerInput& input = *rt.subsystem<PointerInput>();
        input.press({610, 610});
        input.release();
        rt.frame();
    }
    std::vector<Vec3> item_positions() const {
        std::vector<Vec3> out;
        // World positions, so they compare directly with the main button's centre whatever the
        // parent's own offset is.
        for (GameObject* o : item_objects) out.push_back(o->position());
        return out;
    }
    static std::vector<Vec3> at(std::vector<Vec3> points) { return points; }

    // Members are initialised in declaration order: rt has to stay first because canvas and
    // menu_root are created from it, and canvas has to precede menu_root, which takes it as
    // parent.
    Runtime rt{testing::navigation_options()};
    GameObject& canvas = rt.world().create_object("Canvas");
    GameObject& menu_root = rt.world().create_object("Menu", &canvas);
    Button* main_button = nullptr;
    // Plain pointers that the fixture does not own; they are of use only while the objects live in
    // rt's world.
    std::vector<GameObject*> item_objects;
    std::vector<Button*> item_buttons;
    Setting_Manu* menu = nullptr;
};

void expect_near(const std::vector<Vec3>& got, const std::vector<Vec3>& want, const char* when) {
    // Stops this helper before the loop could index past the end of want. An ASSERT returns only
    // from the helper, so the calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << when;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << when << ", item " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << when << ", item " << i;
        // Compared exactly, unlike x and y: build() put the items at a z offset of 7, and the menu
        // has to bring them to the plane itself.
        EXPECT_EQ(got[i].z, 0.0f) << when << ", item " << i;
    }
}

TEST_F(SettingManuTest, ThreeItemsGoOutAlongTheSpacingAndBackOnEveryClick) {
    build(3);
    EXPECT_EQ(menu->ItemsCount, 3);
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(menu->manuitems.size(), 3u);
    EXPECT_EQ(menu->manuitems[0].get(), item_objects[0]->get_component<Setting_Manu_Items>());
    EXPECT_EQ(menu->mainButton.get(), main_button);
    EXPECT_EQ(menu->MainButtonPosition.x, 610);
    EXPECT_EQ(menu->MainButtonPosition.y, 610);
    const std::vector<Vec3> stacked(3, Vec3{610, 610, 0});
    // Item i (from 0) sits i + 1 spacings from the main button: 610 + 80 = 690, 610 + 160 = 770,
    // 610 + 240 = 850. The first item is therefore already clear of the button's centre.
    const std::vector<Vec3> out = {{610, 690, 0}, {610, 770, 0}, {610, 850, 0}};
    expect_near(item_positions(), stacked, "after start");
    EXPECT_FALSE(menu->isexpandeble);
    // The main button is drawn over the stacked items, so a tap reaches it.
    EXPECT_EQ(menu_root.child(menu_root.child_count() - 1), &main_button->object());
    // The second round shows that collapsing restores the full starting state: offsets that added
    // up from click to click would miss the same expected points.
    for (int round = 0; round < 2; ++round) {
        tap_main();
        EXPECT_TRUE(menu->isexpandeble);
        expect_near(item_positions(), out, "expanded");
        tap_main();
        EXPECT_FALSE(menu->isexpandeble);
        expect_near(item_positions(), stacked, "collapsed");
    }
}

TEST_F(SettingManuTest, ADiagonalSpacingLinesItemsUpFromTheMainButton) {
    build(2);
    // Set after the menu's first frame, so the test also needs ToggleManu to use the Spacing of
    // the moment and not one remembered from the start.
    menu->Spacing = {-90, 30, 0};
    menu->ToggleManu();
    // From (610, 610): one step gives (610 - 90, 610 + 30) = (520, 640), two steps give (430,
    // 670).
    expect_near(item_positions(), {{520, 640, 0}, {430, 670, 0}}, "expanded");
}

TEST_F(SettingManuTest, OnlyAMainButtonFlipsTheStateAndMovesNothing) {
    build(0);
    EXPECT_EQ(menu->ItemsCount, 0);
    EXPECT_TRUE(menu->manuitems.empty());
    // Taken after the first frame, so the comparison covers the taps alone and not anything done
    // at start.
    const Vec3 before = main_button->object().position();
    tap_main();
    EXPECT_TRUE(menu->isexpandeble);
    tap_main();
    EXPECT_FALSE(menu->isexpandeble);
    EXPECT_EQ(main_button->object().position().x, before.x);
    EXPECT_EQ(main_button->object().position().y, before.y);
}

TEST_F(SettingManuTest, DestroyingTheMenuTakesItsListenerOffTheMainButton) {
    build(1);
    EXPECT_EQ(main_button->listener_count(), 1u);
    // Destroys the menu component only; the button's object stays alive, so its listener count can
    // still be read after the frame.
    rt.world().destroy(*menu);
    rt.frame();
    EXPECT_EQ(main_button->listener_count(), 0u);
    EXPECT_TRUE(main_button->click());  // clicking afterwards is harmless
}

TEST_F(SettingManuTest, AnItemWithoutItsComponentStaysPutAndIsReported) {
    canvas.add_component<Canvas>();
    GameObject& main_object = rt.world().create_object("Settings", &menu_root);
    main_object.add_component<Button>().set_rect({560, 560, 100, 100});
    // Created before the proper item, so the stray is the first child after the main button and
    // holds the first place in the row.
    GameObject& stray = rt.world().create_object("Stray", &menu_root);
    stray.add_component<Image>().set_rect({0, 0, 50, 50});
    GameObject& item = rt.world().create_object("Item", &menu_root);
    item.add_component<Image>().set_rect({0, 0, 50, 50});
    item.add_component<Setting_Manu_Items>();
    Setting_Manu& m = menu_root.add_component<Setting_Manu>();
    m.Spacing = {0, 80, 0};
    rt.frame();
    EXPECT_TRUE(logged(rt, "'Canvas/Menu/Stray' has no Setting_Manu_Items"));
    m.ToggleManu();
    // The centre of its own rect, (0 + 50 / 2), so neither the reset at start nor the toggle has
    // moved it.
    EXPECT_EQ(stray.position().x, 25);
    EXPECT_EQ(stray.position().y, 25);
    // Places follow the child order and the stray still uses one up: 610 + 2 * 80 = 770, where
    // closing the gap would give 690.
    EXPECT_EQ(item.position().y, 770);  // the second item's place
}

TEST(SettingManu, ARootWithoutChildrenIsReportedAndInert) {
    Runtime rt(testing::navigation_options());
    Setting_Manu& m = rt.world().create_object("Menu").add_component<Setting_Manu>();
    rt.frame();
    EXPECT_TRUE(logged(rt, "no main button"));
    // Both calls run with no main button and no items, so each has to cope with empty references.
    m.ToggleManu();
    m.ResetPosition();
    EXPECT_EQ(m.ItemsCount, 0);
}

TEST(SettingManuItems, KeepTheirImageAndTransform) {
    Runtime rt(testing::navigation_options());
    GameObject& o = rt.world().create_object("Item");
    Image& img = o.add_component<Image>();
    Setting_Manu_Items& item = o.add_component<Setting_Manu_Items>();
    // No frame has run yet: both references are already filled when add_component returns, which
    // is why the Image has to be added first.
    EXPECT_EQ(item.img.get(), &img);
    EXPECT_EQ(item.Trans.get(), &o);
}

TEST(ButtonSound, PlaysThePressSoundOnItsOwnSource) {
    Runtime rt(testing::navigation_options());
    GameObject& o = rt.world().create_object("Play");
    AudioSource& source = o.add_component<AudioSource>();
    Button_Sound& sound = o.add_component<Button_Sound>();
    sound.Button_Press_Sound = {"button_press"};
    rt.frame();
    EXPECT_EQ(sound.Button_Audio_source.get(), &source);
    sound.Play_Button_Sound();
    sound.Play_Button_Sound();
    // The list grows by one entry a press, so a repeated press is neither merged nor dropped.
    EXPECT_EQ(source.plays(), (std::vector<std::string>{"button_press", "button_press"}));
}

TEST(ButtonSound, WithoutAnAudioSourceItSaysSoAndPlaysNothing) {
    Runtime rt(testing::navigation_options());
    Button_Sound& sound = rt.world().create_object("Play").add_component<Button_Sound>();
    rt.frame();
    EXPECT_TRUE(logged(rt, "Button_Sound on 'Play': no AudioSource"));
    // A second, separate message: the missing source is reported once at start and again when a
    // press finds nothing to play on.
    sound.Play_Button_Sound();
    EXPECT_TRUE(logged(rt, "press sound skipped"));
}

TEST(ButtonEneble, HidesItsObjectAndChildrenBeforeTheFirstFrame) {
    Runtime rt(testing::navigation_options());
    GameObject& o = rt.world().create_object("Extra");
    GameObject& child = rt.world().create_object("Child", &o);
    o.add_component<Button_Eneble>();
    // Adding the component changes nothing yet; the object is hidden in the course of the first
    // frame.
    EXPECT_TRUE(o.active_self());
    rt.frame();
    EXPECT_FALSE(o.active_self());
    EXPECT_FALSE(child.active_in_hierarchy());
    // The child is hidden only through its parent and its own flag stays set, so it would show
    // again with the parent.
    EXPECT_TRUE(child.active_self());
}

class AenimatiionActivTest : public ::testing::Test {
protected:
    AenimatiionActivTest() {
        GameObject& o = rt.world().create_object("Play");
        animator = &o.add_component<Animator>();
        press = &o.add_component<Aenimatiion_Activ>();
        // Assigned before the first frame, because that is when the component switches the
        // animator off; set later, the animator would not start still.
        press->ani = Ref<Animator>(animator);
        rt.frame();
    }
    Runtime rt{testing::navigation_options()};
    Animator* animator = nullptr;
    Aenimatiion_Activ* press = nullptr;
};

TEST_F(AenimatiionActivTest, StartsStillAndAnimatesForPointFourSecondsAPress) {
    EXPECT_FALSE(animator->enabled());
    press->Press();
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(rt.timers().pending(press->id(), "Unpress"));
    // The checks at 0.38 s and 0.42 s bracket the 0.4 s delay, which leaves room for the length of
    // a frame on either side.
    rt.run_seconds(0.38);
    EXPECT_TRUE(animator->enabled());
    rt.run_seconds(0.04);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(rt.timers().size(), 0u);
}

TEST_F(AenimatiionActivTest, ASecondPressWithinTheTimeAddsASecondUnpress) {
    press->Press();
    rt.run_seconds(0.2);
    press->Press();
    // Timers by now: the first Unpress is due at 0.4 s and the second at 0.2 + 0.4 = 0.6 s. The
    // checks below fall at 0.42 s and 0.62 s.
    EXPECT_EQ(rt.timers().size(), 2u);
    // The first press's Unpress stops it although the second one is younger.
    rt.run_seconds(0.22);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(rt.timers().size(), 1u);
    animator->set_enabled(true);  // so the second one shows
    rt.run_seconds(0.2);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(rt.timers().size(), 0u);
}

TEST(AenimatiionActiv, WithoutAnAnimatorItSaysSoAndPressesAreHarmless) {
    Runtime rt(testing::navigation_options());
    Aenimatiion_Activ& press = rt.world().create_object("Play").add_component<Aenimatiion_Activ>();
    rt.frame();
    EXPECT_TRUE(logged(rt, "no animator in ani"));
    press.Press();
    // Longer than the 0.4 s delay, so a timer that was started would have run out by now, and
    // would have met the empty ani.
    rt.run_seconds(0.5);
    EXPECT_EQ(rt.timers().size(), 0u);
}

}  // namespace
}  // namespace wrapline
