#pragma once
// Paints the level menu's buttons once, from the stored progress: levels
// before the furthest one started as passed, that one as current, later ones
// as locked (and not pressable). With a LevelButton template it first makes a
// button for every level of the build the list does not hold yet. The list
// shows LevelsPerPage buttons at a time; with more than one page the page
// control is shown, and the menu opens on the page of the furthest level
// started.

#include <vector>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace wrapline {

class SelectLevelButtonManager : public Component {
public:
    static constexpr const char* kTypeName = "SelectLevelButtonManager";

    Sprite currentLevelSprite;
    Sprite passedLevelSprite;
    Sprite lockedLevelSprite;
    // Position p is level p + 1 (build index p + 3).
    std::vector<Ref<Image>> SceneButtonList;
    // A button (Image, Button, a Text child) standing at the first place of
    // the grid, never shown itself; copies of it fill the grid row by row.
    ObjectRef LevelButton;
    int Columns = 4;
    float ColumnSpacing = 160;
    float RowSpacing = 150;
    int LevelsPerPage = 24;
    ObjectRef PageControl;
    Ref<Button> PreviousPageButton;
    Ref<Button> NextPageButton;
    Ref<Text> PageText;
    int Page = 0;  // the page shown, counted from 0

    static void reflect(TypeBuilder<SelectLevelButtonManager>& t);

    void awake() override;

    void NextPage();
    void PreviousPage();

private:
    void make_missing_buttons();
    void paint(int current);
    void show_page(int page);
};

}  // namespace wrapline
