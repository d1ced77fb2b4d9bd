/*
 * Fills, paints and pages the level button list. awake runs the three steps in order: missing
 * buttons are cloned first so that painting and page counting see the full list, then the images
 * get their sprites, then the opening page is shown. Afterwards NextPage and PreviousPage only
 * move Page through show_page, which switches button objects on and off. The position in
 * SceneButtonList ties it together: it decides level, sprite and page.
 */
#include "game/navigation/select_level_button_manager.h"

#include "engine/runtime.h"
#include "game/navigation/level_button_maker.h"
#include "game/navigation/level_pages.h"
#include "game/navigation/scence_loader.h"

namespace wrapline {

void SelectLevelButtonManager::reflect(TypeBuilder<SelectLevelButtonManager>& t) {
    t.field("currentLevelSprite", &SelectLevelButtonManager::currentLevelSprite)
        .field("passedLevelSprite", &SelectLevelButtonManager::passedLevelSprite)
        .field("lockedLevelSprite", &SelectLevelButtonManager::lockedLevelSprite)
        .field("SceneButtonList", &SelectLevelButtonManager::SceneButtonList)
        .field("LevelButton", &SelectLevelButtonManager::LevelButton)
        .field("Columns", &SelectLevelButtonManager::Columns)
        .field("ColumnSpacing", &SelectLevelButtonManager::ColumnSpacing)
        .field("RowSpacing", &SelectLevelButtonManager::RowSpacing)
        .field("LevelsPerPage", &SelectLevelButtonManager::LevelsPerPage)
        .field("PageControl", &SelectLevelButtonManager::PageControl)
        .field("PreviousPageButton", &SelectLevelButtonManager::PreviousPageButton)
        .field("NextPageButton", &SelectLevelButtonManager::NextPageButton)
        .field("PageText", &SelectLevelButtonManager::PageText)
        .field("Page", &SelectLevelButtonManager::Page, Access::Private)
        .op("NextPage", &SelectLevelButtonManager::NextPage)
        .op("PreviousPage", &SelectLevelButtonManager::PreviousPage);
}

void SelectLevelButtonManager::awake() {
    make_missing_buttons();
    // Absent key: 0, so current is -3 and every level shows locked.
    const int current = runtime().store().get_int(Scence_Loader::kProgressKey) - Scence_Loader::kFirstLevel;
    // A stored build index of 7 gives current 4, the button of level 5; positions 0 to 3 are
    // passed.
    paint(current);
    show_page(LevelPages{int(SceneButtonList.size()), LevelsPerPage}.opening_page(current));
}

void SelectLevelButtonManager::NextPage() { show_page(Page + 1); }

void SelectLevelButtonManager::PreviousPage() { show_page(Page - 1); }

void SelectLevelButtonManager::make_missing_buttons() {
    GameObject* button_template = LevelButton.get();
    if (!button_template) return;
    button_template->set_active(false);  // only its copies are level buttons
    // With 13 scenes there are 10 levels; a list that already holds 4 buttons gets levels 5 to 10
    // added.
    const int levels = runtime().scenes().scene_count() - Scence_Loader::kFirstLevel;
    const int first = int(SceneButtonList.size()) + 1;
    if (first > levels) return;
    const LevelGrid grid{Columns, ColumnSpacing, RowSpacing, LevelsPerPage};
    for (Ref<Image>& image : make_level_buttons(*button_template, object(), first, levels, grid))
        SceneButtonList.push_back(image);
}

// Only the locked branch touches interactable and nothing here sets it back, so this counts on
// buttons that start out pressable and on running once.
void SelectLevelButtonManager::paint(int current) {
    for (int p = 0; p < int(SceneButtonList.size()); ++p) {
        Image* image = SceneButtonList[p].get();
        if (!image) {
            runtime().log().warning("SelectLevelButtonManager on '" + object().path() + "': SceneButtonList[" +
                                    std::to_string(p) + "] holds no image");
            // The empty slot keeps its position, so later buttons still match their levels.
            continue;
        }
        if (p == current) {
            image->sprite = currentLevelSprite;
        } else if (p < current) {
            image->sprite = passedLevelSprite;
        } else {
            if (Button* button = image->object().get_component<Button>()) button->interactable = false;
            image->sprite = lockedLevelSprite;
        }
    }
}

void SelectLevelButtonManager::show_page(int page) {
    const LevelPages pages{int(SceneButtonList.size()), LevelsPerPage};
    // Clamping here lets the callers pass Page + 1 or Page - 1 unchecked; at either end the page
    // stays.
    Page = pages.clamp(page);
    const bool paged = pages.count() > 1;
    if (GameObject* control = PageControl.get()) control->set_active(paged);
    if (!paged) return;  // one page: the buttons stay as the scene has them
    // The whole list is gone through, so buttons of the page being left go off as the new ones
    // come on.
    for (int p = 0; p < int(SceneButtonList.size()); ++p)
        if (Image* image = SceneButtonList[p].get()) image->object().set_active(pages.page_of(p) == Page);
    if (Button* previous = PreviousPageButton.get()) previous->interactable = Page > 0;
    if (Button* next = NextPageButton.get()) next->interactable = Page < pages.count() - 1;
    if (Text* text = PageText.get()) text->text = std::to_string(Page + 1) + " / " + std::to_string(pages.count());
}

}  // namespace wrapline
