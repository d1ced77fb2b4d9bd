#pragma once
// Serves the two sprite requests of the level's controller, each once, in the
// first frame after it is raised.

#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace wrapline {

class Change_Target_Win_Sprite : public Component {
public:
    static constexpr const char* kTypeName = "Change_Target_Win_Sprite";

    Ref<SpriteRenderer> S_R_For_obj_You_want_Change_Win;
    Sprite Obj_chnaged;
    Ref<SpriteRenderer> S_R_For_Target_You_want_Change_Win;
    Sprite Target_Changed;

    static void reflect(TypeBuilder<Change_Target_Win_Sprite>& t);

    void update() override;
};

}  // namespace wrapline
