#pragma once
// Paints the level menu's buttons once, from the stored progress: levels
// before the furthest one started as passed, that one as current, later ones
// as locked (and not pressable).

#include <vector>

#include "engine/runtime.h"
#include "engine/ui/image.h"

namespace wrapline {

class SelectLevelButtonManager : public Component {
public:
    static constexpr const char* kTypeName = "SelectLevelButtonManager";

    Sprite currentLevelSprite;
    Sprite passedLevelSprite;
    Sprite lockedLevelSprite;
    // Position p is level p + 1 (build index p + 3).
    std::vector<Ref<Image>> SceneButtonList;

    static void reflect(TypeBuilder<SelectLevelButtonManager>& t);

    void awake() override;
};

}  // namespace wrapline
