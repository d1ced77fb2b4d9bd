/*
 * Registers each component class whose header is included here, one add call per class. The
 * includes and the calls match one to one, so a new component takes a line in both. The headers
 * also bring in the registry's definition, which this function's own header only declares.
 */
#include "game/navigation/navigation_types.h"

#include "game/navigation/aenimatiion_activ.h"
#include "game/navigation/audio_switch.h"
#include "game/navigation/motion_switch.h"
#include "game/navigation/button_eneble.h"
#include "game/navigation/button_sound.h"
#include "game/navigation/music_player.h"
#include "game/navigation/quit_prompt.h"
#include "game/navigation/scence_loader.h"
#include "game/navigation/select_level_button_manager.h"
#include "game/navigation/setting_manu.h"
#include "game/navigation/setting_manu_items.h"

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
