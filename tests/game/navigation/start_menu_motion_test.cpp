// The shipped start menu's idle motion: the logo swings on its rope about
// the rope's peg, the clouds drift across and come round again, both hold
// still with reduced motion, and neither changes what the game logs.
#include <gtest/gtest.h>

#include <cmath>

#include "app/services/app_services.h"
#include "engine/draw/scene_drawer.h"
#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "game/navigation/motion_setting.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

const std::string kContent = WRAPLINE_SOURCE_DIR "/content";

class StartMenuMotionTest : public ::testing::Test {
protected:
    // Each run on a fresh data folder, so what one stored (the promotion
    // feed's refresh) cannot change what the next logs.
    std::unique_ptr<Runtime> start_menu(bool reduced_motion) {
        RuntimeOptions o = app_runtime_options();
        o.content_dir = kContent;
        auto rt = std::make_unique<Runtime>(folders.emplace_back(std::make_unique<testing::TempDataFolder>())->wire(o));
        rt->add_subsystem<SceneDrawer>();
        // As the player left it last time: the menu's own switch applies it.
        rt->store().set_int(motion_setting::kReducedMotionKey, reduced_motion ? 1 : 0);
        EXPECT_TRUE(rt->scenes().load_build_list(kContent));
        rt->scenes().load(1);
        EXPECT_TRUE(rt->scenes().perform_pending_load());
        rt->frame();
        return rt;
    }
    static Vec3 at(Runtime& rt, const std::string& path) { return rt.world().find(path)->position(); }
    static float distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    std::vector<std::unique_ptr<testing::TempDataFolder>> folders;  // outlive the runtimes
};

TEST_F(StartMenuMotionTest, TheLogoSwingsAboutItsRopesPeg) {
    auto rt = start_menu(false);
    const Vec3 peg = at(*rt, "Canvas/Logo");
    const Vec3 sign = at(*rt, "Canvas/Logo/Sign");
    const float reach = distance(peg, sign);
    ASSERT_GT(reach, 200);
    EXPECT_FLOAT_EQ(sign.x, peg.x);  // at rest it hangs straight down

    // A quarter swing: out to one side, higher than at rest, as far from the peg.
    rt->run_seconds(1);
    const Vec3 out = at(*rt, "Canvas/Logo/Sign");
    EXPECT_GT(out.x - peg.x, 10);
    EXPECT_GT(out.y, sign.y);
    EXPECT_NEAR(distance(peg, out), reach, 0.01);
    EXPECT_EQ(at(*rt, "Canvas/Logo"), peg);  // the peg itself stays
    // The sign turns with the swing, not only its place: its ends differ in height.
    Image& image = *rt->world().find("Canvas/Logo/Sign")->get_component<Image>();
    EXPECT_NE(image.object().rotation(), Quat::identity());

    // Half a swing on, it is out to the other side, its rope with it.
    rt->run_seconds(2);
    EXPECT_LT(at(*rt, "Canvas/Logo/Sign").x - peg.x, -10);
    EXPECT_LT(at(*rt, "Canvas/Logo/Rope").x - peg.x, 0);
}

TEST_F(StartMenuMotionTest, TheCloudsDriftAcrossAndComeRoundAgain) {
    auto rt = start_menu(false);
    const Vec3 start = at(*rt, "Canvas/Clouds/Cloud 2");
    rt->run_seconds(10);
    const Vec3 later = at(*rt, "Canvas/Clouds/Cloud 2");
    EXPECT_GT(later.x, start.x + 5);  // slowly, to the right
    EXPECT_LT(later.x, start.x + 100);
    EXPECT_FLOAT_EQ(later.y, start.y);

    // It leaves past the right edge and comes back in from the left.
    float right_most = later.x, left_most = later.x;
    for (int i = 0; i < 30; ++i) {
        rt->run_seconds(1);
        const float x = at(*rt, "Canvas/Clouds/Cloud 2").x;
        right_most = std::max(right_most, x);
        left_most = std::min(left_most, x);
    }
    const float half = rt->world().find("Canvas/Clouds/Cloud 2")->get_component<Image>()->rect().w / 2;
    EXPECT_GT(right_most - half, 720);
    EXPECT_LT(left_most + half, 0);
}

TEST_F(StartMenuMotionTest, ReducedMotionHoldsItAllStillAndTheLogStaysTheSame) {
    const char* moving[] = {"Canvas/Logo/Sign", "Canvas/Logo/Rope", "Canvas/Clouds/Cloud 1", "Canvas/Clouds/Cloud 2",
                            "Canvas/Clouds/Cloud 3"};
    auto still = start_menu(true);
    ASSERT_TRUE(still->reduced_motion());
    std::vector<Vec3> before;
    for (const char* path : moving) before.push_back(at(*still, path));
    still->run_seconds(5);
    for (size_t i = 0; i < std::size(moving); ++i) EXPECT_EQ(at(*still, moving[i]), before[i]) << moving[i];

    auto texts = [](Runtime& rt) {
        std::vector<std::string> out;
        for (auto& line : rt.log().lines())  // the store's line names its own folder
            if (line.text.rfind("store: progress kept in", 0) != 0) out.push_back(line.text);
        return out;
    };
    auto moved = start_menu(false);
    moved->run_seconds(5);
    EXPECT_NE(at(*moved, "Canvas/Clouds/Cloud 1"), before[2]);
    EXPECT_EQ(texts(*still), texts(*moved));
}

}  // namespace
}  // namespace wrapline
