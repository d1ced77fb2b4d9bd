#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/runtime.h"
#include "game/game_types.h"
#include "game/levels/change_extra_sprite_over.h"
#include "game/levels/change_extra_sprite_win.h"
#include "game/levels/drag.h"
#include "game/levels/level_flags.h"
#include "game/levels/player_bool_active.h"

namespace wrapline {
namespace {

// The shipped build: the levels follow the loading scene and the two menus.
constexpr int kFirstLevel = 3;

RuntimeOptions shipped_options() {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/content";
    o.register_types = register_game_types;
    return o;
}

struct LevelFlag {
    const char* name;
    bool* flag;
};

const LevelFlag kLevelFlags[] = {
    {"Change_Extra_sprite_Win.Game_win", &Change_Extra_sprite_Win::Game_win},
    {"Change_Extra_sprite_Win.Make_Child", &Change_Extra_sprite_Win::Make_Child},
    {"Change_Extra_sprite_Over.Game_Over", &Change_Extra_sprite_Over::Game_Over},
    {"Change_Extra_sprite_Over.Make_Child", &Change_Extra_sprite_Over::Make_Child},
    {"DRAG.Make_Child", &DRAG::Make_Child},
    {"DRAG.Change_Target_Win_Sprite", &DRAG::Change_Target_Win_Sprite},
    {"DRAG.Chnage_Dog_Sprite", &DRAG::Chnage_Dog_Sprite},
    {"Player_bool_Active.Is_Chnage_Sprite", &Player_bool_Active::Is_Chnage_Sprite},
};

class LevelFlags : public ::testing::Test {
protected:
    void TearDown() override { lower_level_flags(); }
};

// Every class-wide level flag, left raised by the level before, against every
// shipped level played next: the level starts with the flag down, and left
// alone for three seconds it is neither won nor lost.
TEST_F(LevelFlags, NoFlagLeftRaisedByOneLevelReachesTheNext) {
    Runtime rt(shipped_options());
    if (!rt.subsystem<PhysicsSystem>()) install_physics(rt);
    ASSERT_TRUE(rt.scenes().load_build_list(rt.options().content_dir));
    ASSERT_GT(rt.scenes().scene_count(), kFirstLevel);
    for (int level = kFirstLevel; level < rt.scenes().scene_count(); ++level) {
        for (const LevelFlag& f : kLevelFlags) {
            SCOPED_TRACE(testing::Message() << f.name << " raised before build index " << level);
            *f.flag = true;
            rt.scenes().load(level);
            rt.scenes().perform_pending_load();
            rt.frame();
            EXPECT_FALSE(*f.flag);
            rt.run_seconds(3);
            for (const char* panel : {"Canvas/WinPanel", "Canvas/LosePanel"}) {
                GameObject* p = rt.world().find(panel);
                EXPECT_TRUE(p && !p->active_self()) << panel << (p ? " is open" : " is missing");
            }
        }
    }
}

}  // namespace
}  // namespace wrapline
