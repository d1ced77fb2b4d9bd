/*
 * Polls a static DRAG flag every frame and disables the animator while it is raised; lowering the
 * flag does not enable the animator again.
 */
#include "game/levels/pause_aenim.h"

#include "game/levels/drag.h"

namespace wrapline {

void Pause_Aenim::reflect(TypeBuilder<Pause_Aenim>& t) {
    t.field("animator_You_wantpause", &Pause_Aenim::animator_You_wantpause);
}

void Pause_Aenim::update() {
    if (DRAG::Change_Target_Win_Sprite && animator_You_wantpause) animator_You_wantpause->set_enabled(false);
}

}  // namespace wrapline
