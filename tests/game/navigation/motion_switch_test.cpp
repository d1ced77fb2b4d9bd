// The settings menu's reduced-motion switch: a click flips the stored
// setting and the drawing with it, the icon shows which it is, and the next
// run of the game on the same data folder starts with what the last one
// stored, both on the icon and in the drawing.
#include "game/navigation/motion_switch.h"

#include <gtest/gtest.h>

#include "app/services/app_services.h"
#include "engine/draw/scene_drawer.h"
#include "engine/ui/pointer_input.h"
#include "game/navigation/motion_setting.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

const std::string kContent = WRAPLINE_SOURCE_DIR "/content";

class MotionSwitchTest : public ::testing::Test {
protected:
    std::unique_ptr<Runtime> start_menu() {
        RuntimeOptions o = app_runtime_options();
        o.content_dir = kContent;
        auto rt = std::make_unique<Runtime>(data.wire(o));
        rt->add_subsystem<SceneDrawer>();
        EXPECT_TRUE(rt->scenes().load_build_list(kContent));
        rt->scenes().load(1);
        EXPECT_TRUE(rt->scenes().perform_pending_load());
        rt->run_frames(2);
        return rt;
    }
    static void click(Runtime& rt, const std::string& path) {
        PointerInput& pointer = *rt.subsystem<PointerInput>();
        pointer.press(*pointer.screen_point_of(*rt.world().find(path)));
        rt.frame();
        pointer.release();
        rt.frame();
    }
    static std::string icon(Runtime& rt) {
        return rt.world().find("Canvas/Settings Menu/Motion/Icon")->get_component<Image>()->sprite.name;
    }

    testing::TempDataFolder data;
};

TEST_F(MotionSwitchTest, AClickFlipsTheStoredSettingTheDrawingAndTheIcon) {
    auto rt = start_menu();
    SceneDrawer& drawer = *rt->subsystem<SceneDrawer>();
    EXPECT_FALSE(drawer.reduced_motion());
    EXPECT_FALSE(rt->store().has_key(motion_setting::kReducedMotionKey));
    EXPECT_EQ(icon(*rt), "icon_motion");
    click(*rt, "Canvas/Settings Menu/Settings");
    click(*rt, "Canvas/Settings Menu/Motion");
    EXPECT_TRUE(drawer.reduced_motion());
    EXPECT_TRUE(rt->reduced_motion());  // the logo's idle motion holds still
    EXPECT_EQ(rt->store().get_int(motion_setting::kReducedMotionKey), 1);
    EXPECT_EQ(icon(*rt), "icon_motion_off");
    click(*rt, "Canvas/Settings Menu/Motion");
    EXPECT_FALSE(drawer.reduced_motion());
    EXPECT_EQ(rt->store().get_int(motion_setting::kReducedMotionKey), 0);
    EXPECT_EQ(icon(*rt), "icon_motion");
}

TEST_F(MotionSwitchTest, TheNextRunStartsWithWhatTheLastStored) {
    {
        auto rt = start_menu();
        click(*rt, "Canvas/Settings Menu/Settings");
        click(*rt, "Canvas/Settings Menu/Motion");
    }
    auto rt = start_menu();
    EXPECT_TRUE(rt->subsystem<SceneDrawer>()->reduced_motion());
    EXPECT_EQ(icon(*rt), "icon_motion_off");
}

}  // namespace
}  // namespace wrapline
