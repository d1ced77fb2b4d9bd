#include "game/levels/change_go_image.h"

namespace wrapline {

void Change_Go_Image::reflect(TypeBuilder<Change_Go_Image>& t) {
    t.field("Player", &Change_Go_Image::Player)
        .field("Enmy", &Change_Go_Image::Enmy)
        .field("Game_Win_image", &Change_Go_Image::Game_Win_image)
        .field("Game_Win_Panal", &Change_Go_Image::Game_Win_Panal)
        .op("Chnage_Image", &Change_Go_Image::Chnage_Image);
}

// One more call in every frame the panel stays open; each does the same.
void Change_Go_Image::update() {
    if (Game_Win_Panal && Game_Win_Panal->active_self()) invoke("Chnage_Image", 0.9);
}

void Change_Go_Image::Chnage_Image() {
    if (Game_Win_image) Game_Win_image->set_active(true);
    if (Enmy) Enmy->set_active(false);
    if (Player) Player->set_active(false);
}

}  // namespace wrapline
