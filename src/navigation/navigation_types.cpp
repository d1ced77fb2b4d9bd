/*
 * Adds the navigation components to the type registry the caller passes in, one add per class.
 * Nothing here discovers classes: a new component needs its own include and its own add line, or
 * this function leaves it out of the registry.
 */
#include "navigation/navigation_types.h"

#include "navigation/aenimatiion_activ.h"
#include "navigation/audio_switch.h"
#include "navigation/motion_switch.h"
#include "navigation/button_eneble.h"
#include "navigation/button_sound.h"
#include "navigation/music_player.h"
#include "navigation/quit_prompt.h"
#include "navigation/scence_loader.h"
#include "navigation/select_level_button_manager.h"
#include "navigation/setting_manu.h"
#include "navigation/setting_manu_items.h"

namespace wrapline {

void register_navigation_types(TypeRegistry& types) {
    types.add<Scence_Loader>();
    types.add<SelectLevelButtonManager>();
    types.add<Setting_Manu>();
    types.add<Setting_Manu_Items>();
    types.add<Button_Sound>();
    types.add<Button_Eneble>();
    types.add<Aenimatiion_Activ>();
    types.add<QuitPrompt>();
    types.add<Audio_Switch>();
    types.add<Motion_Switch>();
    types.add<Music_Player>();
}

}  // namespace wrapline
