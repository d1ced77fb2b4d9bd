// Every game component class, registered by name so scenes can name them.
#include "game/game_types.h"

#include "game/ads/ad_types.h"
#include "game/crossprom/crossprom_types.h"
#include "game/demo/demo_ads.h"
#include "game/demo/fetch_logger.h"
#include "game/demo/trigger_logger.h"
#include "engine/core/type_registry.h"
#include "game/levels/game_manager.h"
#include "game/levels/level_prop_types.h"
#include "game/levels/player_hand_move_maker.h"
#include "game/navigation/navigation_types.h"
#include "game/startup/startup_types.h"

namespace wrapline {

void register_game_types(TypeRegistry& types) {
    // The demo aids are added one by one, as they have no register function of their own.
    types.add<DemoAds>();
    types.add<TriggerLogger>();
    types.add<FetchLogger>();
    register_navigation_types(types);
    // These two level classes are also added singly; the level props come through their group's
    // function below.
    types.add<GameManager>();
    types.add<PlayerHandMoveMaker>();
    register_level_prop_types(types);
    register_ad_types(types);
    register_startup_types(types);
    // A new promotion component belongs in this group's function, not here. A class added in
    // neither place stays unknown to the registry.
    register_crossprom_types(types);
}

}  // namespace wrapline
