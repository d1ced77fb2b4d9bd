// The level menu's painting from the stored progress.
#include "navigation/select_level_button_manager.h"

#include <optional>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "navigation_fixture.h"

namespace wrapline {
namespace {

// A canvas of level buttons (Image + Button each) and a manager that awakes
// once its list is filled, as it would when its scene loads.
struct LevelMenu {
    // Order matters here: the stored value, the buttons and the three sprites are all in place
    // before awake_pending(), because the manager paints as it awakes. With stored empty the key
    // is not written at all, which is a different case from a low number. An interactable list
    // shorter than the buttons leaves the remaining ones at the component's default.
    explicit LevelMenu(Runtime& rt, int buttons, std::optional<int> stored, std::vector<bool> interactable = {}) {
        if (stored) rt.store().set_int("CurrentLevelNo", *stored);
        GameObject& canvas = rt.world().create_object("Canvas");
        canvas.add_component<Canvas>();
        GameObject& holder = rt.world().create_object("Levels", &canvas);
        for (int i = 0; i < buttons; ++i) {
            GameObject& o = rt.world().create_object("Level " + std::to_string(i + 1), &holder);
            images.push_back(&o.add_component<Image>());
            Button& b = o.add_component<Button>();
            if (i < int(interactable.size())) b.interactable = interactable[i];
            this->buttons.push_back(&b);
        }
        // The manager is added through its registered type, with true as the last argument, so
        // that its awake stays pending. Awaking at once it would find an empty SceneButtonList and
        // paint nothing. The cast holds because the type looked up is this very class.
        auto& m = static_cast<SelectLevelButtonManager&>(
            rt.world().add_component(holder, *rt.types().find("SelectLevelButtonManager"), true));
        m.currentLevelSprite = {"level_current"};
        m.passedLevelSprite = {"level_passed"};
        m.lockedLevelSprite = {"level_locked"};
        for (Image* img : images) m.SceneButtonList.emplace_back(img);
        manager = &m;
        rt.world().awake_pending();
    }
    // One letter a button: p passed, c current, l locked (by sprite); and
    // whether each one can be pressed.
    std::string painted() const {
        std::string out;
        // A question mark stands for a sprite that is none of the three, such as that of an image
        // the manager never painted, so a skipped button cannot pass for a locked one.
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
    std::vector<Image*> images;
    std::vector<Button*> buttons;
    SelectLevelButtonManager* manager = nullptr;
};

TEST(SelectLevelButtonManager, PaintsPassedCurrentAndLockedFromTheStoredValue) {
    struct Case {
        const char* what;
        int buttons;
        std::optional<int> stored;
        const char* painted;
        const char* pressable;
    };
    // The button at index stored - 3 is the current one, those before it are passed and those
    // after it locked. Stored 7 gives index 4, hence four p, one c and the rest l. Stored 8 with
    // five buttons gives index 5, past the end, so all are passed and none is current. Stored 1
    // gives -2, before the first, so all are locked, and an absent key paints the same.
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
    // Stored 4 makes index 1 current. Button 0 is passed but was given as not pressable and stays
    // so, while buttons 2 and 3 were pressable and are turned off. Painting thus only switches
    // locked buttons off and never switches an open one on.
    LevelMenu menu(rt, 4, 4, {false, true, true, true});
    EXPECT_EQ(menu.painted(), "pcll");
    EXPECT_EQ(menu.pressable(), "nynn");
}

TEST(SelectLevelButtonManager, PaintsOnceWhenCreatedAndNotAgain) {
    Runtime rt(testing::navigation_options());
    LevelMenu menu(rt, 3, 3);
    // A second painting would now show "ppc", since 5 makes index 2 current; the three frames give
    // an update the chance to do it.
    rt.store().set_int("CurrentLevelNo", 5);
    rt.run_frames(3);
    EXPECT_EQ(menu.painted(), "cll");
}

TEST(SelectLevelButtonManager, AnEmptyEntrySaysSoAndTheRestIsPainted) {
    Runtime rt(testing::navigation_options());
    // Stored 4 makes index 1 current, which is the empty entry below. It still takes up its
    // position: the image before it is passed and the one after it locked.
    rt.store().set_int("CurrentLevelNo", 4);
    GameObject& a = rt.world().create_object("A");
    GameObject& b = rt.world().create_object("B");  // an image without a button
    auto& m = static_cast<SelectLevelButtonManager&>(
        rt.world().add_component(a, *rt.types().find("SelectLevelButtonManager"), true));
    m.lockedLevelSprite = {"level_locked"};
    m.passedLevelSprite = {"level_passed"};
    Image& first = a.add_component<Image>();
    Image& third = b.add_component<Image>();
    // Neither image has a Button beside it, so painting must also manage without one. The list has
    // to be filled before awake_pending(), as in LevelMenu.
    m.SceneButtonList = {Ref<Image>(&first), Ref<Image>(), Ref<Image>(&third)};
    rt.world().awake_pending();
    EXPECT_EQ(first.sprite.name, "level_passed");
    EXPECT_EQ(third.sprite.name, "level_locked");
    bool warned = false;
    // The warning names the index of the entry, so whoever edits the scene can find the gap.
    for (auto& line : rt.log().lines()) warned |= line.text.find("SceneButtonList[1] holds no image") != std::string::npos;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace wrapline
