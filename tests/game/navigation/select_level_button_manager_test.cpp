// The level menu's painting from the stored progress.
#include "game/navigation/select_level_button_manager.h"

#include <functional>
#include <optional>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "navigation_fixture.h"

namespace wrapline {
namespace {

// A canvas of level buttons (Image + Button each) and a manager that awakes
// once its list is filled, as it would when its scene loads.
struct LevelMenu {
    // Everything the manager reads has to be in place before awake_pending() at the end, because
    // the painting happens in awake: the stored value, the buttons, the sprites and whatever
    // before_awake adds.
    LevelMenu(Runtime& rt, int buttons, std::optional<int> stored, std::vector<bool> interactable = {},
              const std::function<void(SelectLevelButtonManager&)>& before_awake = {}) {
        // With nullopt the key stays absent, which is a case of its own and not the same as a
        // stored 0.
        if (stored) rt.store().set_int("CurrentLevelNo", *stored);
        GameObject& canvas = rt.world().create_object("Canvas");
        canvas.add_component<Canvas>();
        GameObject& holder = rt.world().create_object("Levels", &canvas);
        for (int i = 0; i < buttons; ++i) {
            GameObject& o = rt.world().create_object("Level " + std::to_string(i + 1), &holder);
            images.push_back(&o.add_component<Image>());
            Button& b = o.add_component<Button>();
            // A list shorter than the number of buttons leaves the remaining buttons at their
            // default state.
            if (i < int(interactable.size())) b.interactable = interactable[i];
            // The parameter buttons is a count and hides the member of the same name, hence the
            // this->.
            this->buttons.push_back(&b);
        }
        // The final true holds awake back until awake_pending(). The type is looked up by name, so
        // the Runtime must have been built with navigation_options(), which registers it; the cast
        // relies on that name giving this class.
        auto& m = static_cast<SelectLevelButtonManager&>(
            rt.world().add_component(holder, *rt.types().find("SelectLevelButtonManager"), true));
        m.currentLevelSprite = {"level_current"};
        m.passedLevelSprite = {"level_passed"};
        m.lockedLevelSprite = {"level_locked"};
        for (Image* img : images) m.SceneButtonList.emplace_back(img);
        // Runs last before awake, so it can find the Canvas made above and override any field set
        // so far. PagedMenu adds its page control this way.
        if (before_awake) before_awake(m);
        manager = &m;
        rt.world().awake_pending();
    }
    // One letter a button: p passed, c current, l locked (by sprite); and
    // whether each one can be pressed.
    std::string painted() const {
        std::string out;
        // A '?' stands for an image whose sprite is none of the three, so a button the painting
        // missed shows up in the comparison.
        for (Image* i : images)
            out += i->sprite.name == "level_passed" ? 'p' : i->sprite.name == "level_current" ? 'c'
                   : i->sprite.name == "level_locked" ? 'l' : '?';
        return out;
    }
    std::string pressable() const {
        std::string out;
        for (Button* b : buttons) out += b->interactable ? 'y' : 'n';
        return out;
    }
    // The objects belong to the Runtime's world, so a LevelMenu has to be declared after its
    // Runtime and used only while that lives.
    std::vector<Image*> images;
    std::vector<Button*> buttons;
    SelectLevelButtonManager* manager = nullptr;
};

// The stored number is a build index and level 1 has index 3, so the current level is the stored
// value minus 2.
TEST(SelectLevelButtonManager, PaintsPassedCurrentAndLockedFromTheStoredValue) {
    struct Case {
        const char* what;
        int buttons;
        std::optional<int> stored;
        const char* painted;
        const char* pressable;
    };
    // Stored 7 makes level 7 - 2 = 5 current: four passed, one current, the rest locked. Stored 8
    // with five buttons points at level 6, past the list, so all five are passed. An absent key,
    // or a value below 3, leaves even level 1 locked.
    const Case cases[] = {
        {"first launch (3)", 6, 3, "clllll", "ynnnnn"},
        {"stored 7", 8, 7, "ppppclll", "yyyyynnn"},
        {"the last button current", 5, 7, "ppppc", "yyyyy"},
        {"just beyond the last button", 5, 8, "ppppp", "yyyyy"},
        {"far beyond the last button", 5, 100, "ppppp", "yyyyy"},
        {"key absent", 5, std::nullopt, "lllll", "nnnnn"},
        {"stored below the first level", 3, 1, "lll", "nnn"},
        {"empty list", 0, 5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Runtime for each case, so a key stored by one case cannot reach the "key absent"
        // one.
        Runtime rt(testing::navigation_options());
        LevelMenu menu(rt, c.buttons, c.stored);
        EXPECT_EQ(menu.painted(), c.painted);
        EXPECT_EQ(menu.pressable(), c.pressable);
        // Painting reads the store, it never writes it.
        EXPECT_EQ(rt.store().has_key("CurrentLevelNo"), c.stored.has_value());
    }
}

TEST(SelectLevelButtonManager, OpenLevelsKeepTheInteractableStateTheSceneGave) {
    Runtime rt(testing::navigation_options());
    // Stored 4 makes level 2 current. Level 1 is passed but the scene had it switched off, and it
    // stays off; levels 3 and 4 were on and are switched off. Painting can take the interactable
    // state away but does not give it.
    LevelMenu menu(rt, 4, 4, {false, true, true, true});
    EXPECT_EQ(menu.painted(), "pcll");
    EXPECT_EQ(menu.pressable(), "nynn");
}

TEST(SelectLevelButtonManager, PaintsOnceWhenCreatedAndNotAgain) {
    Runtime rt(testing::navigation_options());
    LevelMenu menu(rt, 3, 3);
    // Level 3 would now be current, so a repaint in one of the following frames would turn "cll"
    // into "ppc".
    rt.store().set_int("CurrentLevelNo", 5);
    rt.run_frames(3);
    EXPECT_EQ(menu.painted(), "cll");
}

TEST(SelectLevelButtonManager, AnEmptyEntrySaysSoAndTheRestIsPainted) {
    Runtime rt(testing::navigation_options());
    // Level 2 is current, which is the empty entry below. That is why no current sprite is needed
    // here.
    rt.store().set_int("CurrentLevelNo", 4);
    GameObject& a = rt.world().create_object("A");
    GameObject& b = rt.world().create_object("B");  // an image without a button
    auto& m = static_cast<SelectLevelButtonManager&>(
        rt.world().add_component(a, *rt.types().find("SelectLevelButtonManager"), true));
    m.lockedLevelSprite = {"level_locked"};
    m.passedLevelSprite = {"level_passed"};
    Image& first = a.add_component<Image>();
    Image& third = b.add_component<Image>();
    // The empty entry keeps its place in the count: the third image is still level 3 and locked.
    // If it were skipped, that image would be painted as level 2, the current one.
    m.SceneButtonList = {Ref<Image>(&first), Ref<Image>(), Ref<Image>(&third)};
    rt.world().awake_pending();
    EXPECT_EQ(first.sprite.name, "level_passed");
    EXPECT_EQ(third.sprite.name, "level_locked");
    bool warned = false;
    // The index in the message counts from 0, so [1] is the entry of level 2.
    for (auto& line : rt.log().lines()) warned |= line.text.find("SceneButtonList[1] holds no image") != std::string::npos;
    EXPECT_TRUE(warned);
}

// A menu of `buttons` scene buttons shown `per_page` at a time, with the page
// control of the shipped menu: Pages holding Previous, Page and Next.
struct PagedMenu : LevelMenu {
    // The whole setup is passed to LevelMenu as its before_awake hook, because the manager picks
    // its opening page in awake, which runs inside the base constructor. The lambda captures the
    // constructor's parameters by reference, which is fine since it is called before the
    // constructor returns.
    PagedMenu(Runtime& rt, int buttons, int per_page, std::optional<int> stored)
        : LevelMenu(rt, buttons, stored, {}, [&](SelectLevelButtonManager& m) {
              GameObject& canvas = *rt.world().find("Canvas");
              GameObject& pages = rt.world().create_object("Pages", &canvas);
              // Starts hidden, so control_shown() is true only if the manager itself turned the
              // control on.
              pages.set_active(false);
              m.LevelsPerPage = per_page;
              m.PageControl = ObjectRef(&pages);
              m.PreviousPageButton = Ref<Button>(&rt.world().create_object("Previous", &pages).add_component<Button>());
              m.NextPageButton = Ref<Button>(&rt.world().create_object("Next", &pages).add_component<Button>());
              m.PageText = Ref<Text>(&rt.world().create_object("Page", &pages).add_component<Text>());
          }) {}
    // One letter a button: x shown, . on another page.
    std::string shown() const {
        std::string out;
        // Reads each button's own flag, which is what paging switches, and so does not depend on
        // whether the parents are active.
        for (Image* i : images) out += i->object().active_self() ? 'x' : '.';
        return out;
    }
    bool control_shown() const { return manager->PageControl->active_self(); }
    std::string page_text() const { return manager->PageText->text; }
    // Two characters for the two page buttons: "->" on the first page, "<>" in between, "<-" on
    // the last, with a dash for a button that cannot be pressed.
    std::string ends() const {
        return std::string(manager->PreviousPageButton->interactable ? "<" : "-") +
               (manager->NextPageButton->interactable ? ">" : "-");
    }
};

TEST(SelectLevelButtonManager, OpensOnThePageOfTheFurthestLevelStarted) {
    struct Case {
        const char* what;
        int buttons, per_page;
        std::optional<int> stored;
        const char* shown;
        const char* painted;
        const char* page_text;
        const char* ends;
    };
    // Ten buttons at four a page make three pages, the last holding two. Stored 7 is level 5,
    // index 4 from 0, and 4 / 4 = 1 gives the second page; stored 6 is index 3 and stays on the
    // first. Stored 40 lies past every button and is held to the last page. Eight buttons fill
    // exactly two pages, with no empty third.
    const Case cases[] = {
        {"key absent: the first page", 10, 4, std::nullopt, "xxxx......", "llllllllll", "1 / 3", "->"},
        {"first launch", 10, 4, 3, "xxxx......", "clllllllll", "1 / 3", "->"},
        {"the last level of page 1", 10, 4, 6, "xxxx......", "pppcllllll", "1 / 3", "->"},
        {"the first level of page 2", 10, 4, 7, "....xxxx..", "ppppclllll", "2 / 3", "<>"},
        {"the last level", 10, 4, 12, "........xx", "pppppppppc", "3 / 3", "<-"},
        {"every level passed: the last page", 10, 4, 40, "........xx", "pppppppppp", "3 / 3", "<-"},
        {"a full last page", 8, 4, 10, "....xxxx", "pppppppc", "2 / 2", "<-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt(testing::navigation_options());
        PagedMenu menu(rt, c.buttons, c.per_page, c.stored);
        EXPECT_TRUE(menu.control_shown());
        EXPECT_EQ(menu.shown(), c.shown);
        EXPECT_EQ(menu.painted(), c.painted);
        EXPECT_EQ(menu.page_text(), c.page_text);
        EXPECT_EQ(menu.ends(), c.ends);
    }
}

TEST(SelectLevelButtonManager, OnePageLeavesTheButtonsAsTheSceneHasThemAndHidesThePageControl) {
    Runtime rt(testing::navigation_options());
    PagedMenu menu(rt, 4, 4, 4);
    // Done after awake, so the NextPage call below is what could undo it: a page switch that ran
    // with a single page would set this button active again.
    menu.images[2]->object().set_active(false);  // the scene's own choice
    menu.manager->NextPage();
    EXPECT_FALSE(menu.control_shown());
    EXPECT_EQ(menu.shown(), "xx.x");
    // Page counts from 0, while the page text counts from 1.
    EXPECT_EQ(menu.manager->Page, 0);
    EXPECT_EQ(menu.painted(), "pcll");
}

TEST(SelectLevelButtonManager, PagingKeepsEachLevelsLookAndStopsAtTheEnds) {
    Runtime rt(testing::navigation_options());
    // Nine buttons at four a page make three pages, the last with a single button. Level 6 has
    // index 5, and 5 / 4 = 1 opens the second page.
    PagedMenu menu(rt, 9, 4, 8);  // level 6 current
    EXPECT_EQ(menu.shown(), "....xxxx.");
    menu.manager->PreviousPage();
    // A call at the end has to be ignored, not counted: if the page went below 0, the three
    // NextPage calls below would not all be accounted for.
    menu.manager->PreviousPage();  // already on the first page
    EXPECT_EQ(menu.shown(), "xxxx.....");
    EXPECT_EQ(menu.ends(), "->");
    menu.manager->NextPage();
    menu.manager->NextPage();
    menu.manager->NextPage();  // already on the last page
    EXPECT_EQ(menu.shown(), "........x");
    EXPECT_EQ(menu.page_text(), "3 / 3");
    EXPECT_EQ(menu.ends(), "<-");
    // Painted once: paging neither repaints nor unlocks.
    EXPECT_EQ(menu.painted(), "pppppclll");
    // The buttons up to the current level 6 stay pressable even while their page is hidden, since
    // hiding works on the object and not on interactable.
    EXPECT_EQ(menu.pressable(), "yyyyyynnn");
}

// A build of five levels and a menu that makes its buttons from a template:
// an inactive Image + Button bound to Load_Selected_Level 1, with a Label.
struct TemplateMenu : testing::NavigationTest {
    // Needs the Loader of the open scene, whose id goes into the bindings, so a scene has to be
    // opened first.
    GameObject& make_template(GameObject& holder, bool with_image) {
        GameObject& t = rt.world().create_object("Level Button", &holder);
        if (with_image) t.add_component<Image>().set_rect({50, 930, 130, 130});
        Button& b = t.add_component<Button>();
        // The button gets the same rect as the image, so the template keeps its place and size
        // when it is made without an Image.
        b.set_rect({50, 930, 130, 130});
        // One binding with an argument and one without: the copies must put their own level number
        // into the first and leave the second without one.
        b.on_click = {{rt.world().find("Loader")->id(), "Scence_Loader", "Load_Selected_Level", FieldValue(1)},
                      {rt.world().find("Loader")->id(), "Scence_Loader", "Play_Button_Sound", std::nullopt}};
        rt.world().create_object("Label", &t).add_component<Text>().text = "1";
        t.set_active(template_active);
        return t;
    }
    SelectLevelButtonManager& make_menu(int scene_buttons, bool with_image = true) {
        rt.store().set_int("CurrentLevelNo", 5);  // level 3 current
        // Has to come before any object is created below, because opening a scene takes the
        // previous scene's objects with it.
        open(2);  // the small build's level menu: just its Loader
        GameObject& canvas = rt.world().create_object("Canvas");
        canvas.add_component<Canvas>();
        GameObject& holder = rt.world().create_object("Levels", &canvas);
        auto& m = static_cast<SelectLevelButtonManager&>(
            rt.world().add_component(holder, *rt.types().find("SelectLevelButtonManager"), true));
        // Named "Scene n" and not "Level n", so that button() finds only the buttons made from the
        // template.
        for (int i = 0; i < scene_buttons; ++i)
            m.SceneButtonList.emplace_back(&rt.world().create_object("Scene " + std::to_string(i + 1), &holder).add_component<Image>());
        m.LevelButton = ObjectRef(&make_template(holder, with_image));
        m.lockedLevelSprite = {"level_locked"};
        m.passedLevelSprite = {"level_passed"};
        m.currentLevelSprite = {"level_current"};
        // Two columns and four levels a page give two rows a page.
        m.Columns = 2;
        m.ColumnSpacing = 100;
        m.RowSpacing = 50;
        m.LevelsPerPage = 4;
        // The manager makes its buttons in awake, so changes to the grid or the template after
        // this call come too late.
        rt.world().awake_pending();
        return m;
    }
    // Read by make_template, so a test has to set it before it calls make_menu.
    bool template_active = false;  // as the scene leaves it: inactive, or active by mistake
    // Null when no button was made for that level, which several tests check for.
    GameObject* button(int level) const { return rt.world().find("Canvas/Levels/Level " + std::to_string(level)); }
};

TEST_F(TemplateMenu, MakesANumberedButtonForEveryLevelOfTheBuild) {
    SelectLevelButtonManager& m = make_menu(0);
    ASSERT_EQ(m.SceneButtonList.size(), 5u);
    // The template's rect centre is (115, 995): columns 100 apart, rows 50 down,
    // and page 2 starts at the first place again.
    const float expected[5][2] = {{115, 995}, {215, 995}, {115, 945}, {215, 945}, {115, 995}};
    // Level 4 is index 3 on its page: column 3 % 2 = 1 and row 3 / 2 = 1, so (115 + 100, 995 - 50)
    // = (215, 945). Level 5 is index 4, the first of page 2, and is back at (115, 995).
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        GameObject* o = button(level);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(m.SceneButtonList[level - 1].get(), o->get_component<Image>());
        EXPECT_EQ(o->find_child("Label")->get_component<Text>()->text, std::to_string(level));
        EXPECT_EQ(o->position().x, expected[level - 1][0]);
        EXPECT_EQ(o->position().y, expected[level - 1][1]);
        const auto& bindings = o->get_component<Button>()->on_click;
        ASSERT_EQ(bindings.size(), 2u);
        // Asserted first, since the next line dereferences the argument.
        ASSERT_TRUE(bindings[0].arg.has_value());
        EXPECT_EQ(std::get<int>(*bindings[0].arg), level);
        EXPECT_FALSE(bindings[1].arg.has_value());  // other bindings stay as the template has them
    }
    // The count comes from the build list: its eight scenes less the three before the first level
    // leave five levels.
    EXPECT_EQ(button(6), nullptr);
    EXPECT_FALSE(rt.world().find("Canvas/Levels/Level Button")->active_self());
    // Painted and paged like scene buttons: level 3 current on page 1 of 2.
    EXPECT_EQ(button(2)->get_component<Image>()->sprite.name, "level_passed");
    EXPECT_EQ(button(3)->get_component<Image>()->sprite.name, "level_current");
    // Locked and hidden are separate: level 4 is locked but on the open page, so it shows and
    // cannot be pressed, while level 5 is hidden because it is on page 2.
    EXPECT_FALSE(button(4)->get_component<Button>()->interactable);
    EXPECT_TRUE(button(4)->active_self());
    EXPECT_FALSE(button(5)->active_self());
}

TEST_F(TemplateMenu, ClickingAMadeButtonOpensItsLevel) {
    make_menu(0);
    ASSERT_TRUE(button(2)->get_component<Button>()->click());
    // Outlasts the loader's 0.2 s delay between the press and the scene change.
    rt.run_seconds(0.3);
    // The button carries level 2, and level 2 has build index 2 + 2 = 4. A copy still holding the
    // template's 1 would open scene 3.
    EXPECT_EQ(scene(), 4);
}

TEST_F(TemplateMenu, MakesOnlyTheLevelsTheSceneListLacks) {
    template_active = true;  // and an active template is hidden, not shown over level 1
    SelectLevelButtonManager& m = make_menu(2);
    EXPECT_FALSE(rt.world().find("Canvas/Levels/Level Button")->active_self());
    // Two from the scene and three made, for levels 3 to 5.
    ASSERT_EQ(m.SceneButtonList.size(), 5u);
    EXPECT_EQ(button(1), nullptr);
    EXPECT_EQ(button(2), nullptr);
    ASSERT_NE(button(3), nullptr);
    // Index 2 gives column 0 and row 1, so x stays at 115 and y is 995 - 50 = 945. The scene's own
    // buttons count towards the grid although the manager did not make them.
    EXPECT_EQ(button(3)->position().x, 115);  // third place of the grid
    EXPECT_EQ(button(3)->position().y, 945);
}

TEST_F(TemplateMenu, ATemplateWithoutAnImageMakesNothingAndSaysSo) {
    SelectLevelButtonManager& m = make_menu(0, false);
    // No half-filled list: without an Image there is nothing to paint, so not even the first level
    // gets an entry, and the log tells why exactly once.
    EXPECT_TRUE(m.SceneButtonList.empty());
    EXPECT_EQ(button(1), nullptr);
    EXPECT_EQ(lines("has no Image: no level buttons made").size(), 1u);
}

}  // namespace
}  // namespace wrapline
