// The back button (Escape): one step back through the menus, a prompt on the start menu.
#include "game/navigation/back_button.h"

#include "game/navigation/quit_prompt.h"

#include "navigation_fixture.h"

namespace wrapline {
namespace {

using testing::NavigationTest;

// Checks the mapping alone, without loading a scene; 3 and 25 stand for the level scenes, which
// all go back to the level menu.
TEST(BackStep, EachSceneStepsBackOneMenu) {
    EXPECT_EQ(back_step(0), BackStep::Quit);  // the loading screen, as a phone's
    EXPECT_EQ(back_step(-1), BackStep::None);  // no scene
    EXPECT_EQ(back_step(1), BackStep::AskToQuit);
    EXPECT_EQ(back_step(2), BackStep::ToStartMenu);
    EXPECT_EQ(back_step(3), BackStep::ToLevelMenu);
    EXPECT_EQ(back_step(25), BackStep::ToLevelMenu);
}

class BackButtonTest : public NavigationTest {};

// The step is returned at once, but the scene changes only after the button's delay. One extra hub
// line per press shows that the scene's own button was used rather than a direct load.
TEST_F(BackButtonTest, PressesTheScenesOwnButtonSoTheHubHearsOfIt) {
    struct Case {
        int from;
        BackStep step;
        int to;
    };
    for (const Case c : {Case{5, BackStep::ToLevelMenu, 2}, Case{2, BackStep::ToStartMenu, 1}}) {
        open(c.from);
        add_hub();
        // Counted after the hub is added, so only lines caused by the press make the difference.
        const size_t asked = lines("fake hub").size();
        EXPECT_EQ(press_back(rt), c.step) << "from " << c.from;
        rt.run_seconds(0.25);  // the button's delay
        EXPECT_EQ(scene(), c.to) << "from " << c.from;
        EXPECT_EQ(lines("fake hub").size(), asked + 1) << "from " << c.from;
    }
}

TEST_F(BackButtonTest, TheStartMenuShowsItsQuitPromptAndBackAgainHidesIt) {
    open(1);
    GameObject& holder = rt.world().create_object("Quit Prompt");
    GameObject& panel = rt.world().create_object("Panel", &holder);
    panel.set_active(false);
    QuitPrompt& prompt = holder.add_component<QuitPrompt>();
    prompt.Panel = ObjectRef(&panel);

    EXPECT_EQ(press_back(rt), BackStep::AskToQuit);
    EXPECT_TRUE(panel.active_self());
    EXPECT_EQ(lines("back: asking before quitting").size(), 1u);
    // Both presses return the same step, so the return value does not tell whether the prompt was
    // opened or closed; the panel's state does.
    EXPECT_EQ(press_back(rt), BackStep::AskToQuit);
    EXPECT_FALSE(panel.active_self());
    // Waits out a button's delay to show that neither press left a scene change behind.
    rt.run_seconds(0.25);
    EXPECT_EQ(scene(), 1);
    EXPECT_FALSE(rt.quit_requested());  // quitting is the prompt's Quit button

    prompt.Confirm();
    EXPECT_TRUE(rt.quit_requested());
}

TEST_F(BackButtonTest, AStartMenuWithoutAPromptSaysSoAndStays) {
    open(1);
    // The step is still returned without a prompt; only the log tells the difference.
    EXPECT_EQ(press_back(rt), BackStep::AskToQuit);
    EXPECT_EQ(lines("this scene has no QuitPrompt").size(), 1u);
    EXPECT_FALSE(rt.quit_requested());
}

// Closed switches keep the player on the loading screen: back is the way out.
TEST_F(BackButtonTest, TheLoadingScreenQuits) {
    open(0);
    EXPECT_EQ(press_back(rt), BackStep::Quit);
    EXPECT_TRUE(rt.quit_requested());
    EXPECT_EQ(lines("back: quitting from the loading screen").size(), 1u);
    EXPECT_EQ(scene(), 0);
}

TEST_F(BackButtonTest, APressWhileALoadWaitsIsIgnored) {
    open(4);
    // The load is requested but not performed, so it is still waiting when back is pressed.
    rt.scenes().load(2);
    EXPECT_EQ(press_back(rt), BackStep::None);
}

}  // namespace
}  // namespace wrapline
