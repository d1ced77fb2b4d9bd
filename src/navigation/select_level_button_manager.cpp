/*
 * Picks one of three sprites for each level button when the component awakes, by comparing the
 * button's position in the list with the stored progress. Progress saved later does not show until
 * awake runs again.
 */
#include "navigation/select_level_button_manager.h"

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "navigation/scence_loader.h"

namespace wrapline {

void SelectLevelButtonManager::reflect(TypeBuilder<SelectLevelButtonManager>& t) {
    t.field("currentLevelSprite", &SelectLevelButtonManager::currentLevelSprite)
        .field("passedLevelSprite", &SelectLevelButtonManager::passedLevelSprite)
        .field("lockedLevelSprite", &SelectLevelButtonManager::lockedLevelSprite)
        .field("SceneButtonList", &SelectLevelButtonManager::SceneButtonList);
}

void SelectLevelButtonManager::awake() {
    // Absent key: 0, so current is -3 and every level shows locked.
    const int current = runtime().store().get_int(Scence_Loader::kProgressKey) - Scence_Loader::kFirstLevel;
    // With kFirstLevel at 3, a stored 5 gives current 2: positions 0 and 1 are passed, 2 is
    // current, the rest are locked.
    for (int p = 0; p < int(SceneButtonList.size()); ++p) {
        Image* image = SceneButtonList[p].get();
        if (!image) {
            runtime().log().warning("SelectLevelButtonManager on '" + object().path() + "': SceneButtonList[" +
                                    std::to_string(p) + "] holds no image");
            // The empty slot still uses up its position, so the buttons after it keep their
            // levels.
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

}  // namespace wrapline
