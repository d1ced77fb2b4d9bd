#pragma once
// While the win panel is open, shows the win picture and hides the two
// characters, 0.9 s after each frame it sees the panel open.

#include "engine/core/type_registry.h"

namespace wrapline {

class Change_Go_Image : public Component {
public:
    static constexpr const char* kTypeName = "Change_Go_Image";

    ObjectRef Player;
    ObjectRef Enmy;
    ObjectRef Game_Win_image;
    ObjectRef Game_Win_Panal;

    static void reflect(TypeBuilder<Change_Go_Image>& t);

    void update() override;
    void Chnage_Image();
};

}  // namespace wrapline
