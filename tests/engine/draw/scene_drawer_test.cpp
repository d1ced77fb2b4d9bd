// What the scene drawer asks of a renderer: order, placement through the
// camera, button looks, image fill, particle bursts, video frames.
#include "engine/draw/scene_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"

#include "engine/render/particle_effect.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/video_player.h"
#include "support/fake_video.h"
#include "support/recording_renderer.h"

namespace wrapline {
namespace {

using testing::DrawCall;
using testing::RecordingRenderer;

class SceneDrawerTest : public ::testing::Test {
protected:
    void open(const std::string& scene, RuntimeOptions o = {}) {
        o.content_dir = WRAPLINE_SOURCE_DIR "/tests/render/content";
        rt = std::make_unique<Runtime>(o);
        drawer = &rt->add_subsystem<SceneDrawer>(&renderer);
        rt->scenes().load_file(o.content_dir + "/scenes/" + scene + ".json");
        ASSERT_TRUE(rt->scenes().perform_pending_load());
        rt->frame();
    }
    // The sprite calls whose atlas source is the named sprite.
    std::vector<DrawCall> sprites_named(const std::string& name) const {
        std::vector<DrawCall> out;
        const SpriteInfo* info = rt->assets().sprite(name);
        for (const DrawCall& c : renderer.of_kind("sprite"))
            if (info && c.source && *c.source == info->atlas_rect) out.push_back(c);
        return out;
    }
    PointerInput& pointer() { return *rt->subsystem<PointerInput>(); }

    testing::FakeVideo video;  // outlives the runtime, whose streams read it
    RecordingRenderer renderer;
    std::unique_ptr<Runtime> rt;
    SceneDrawer* drawer = nullptr;
};

TEST_F(SceneDrawerTest, ClearsToTheCameraBackgroundThenDrawsWorldThenUi) {
    open("click");
    ASSERT_FALSE(renderer.calls.empty());
    EXPECT_EQ(renderer.calls.front().kind, "clear");
    EXPECT_EQ(format_color(renderer.calls.front().color), "#203040");
    EXPECT_EQ(renderer.frames, 1);
    auto texts = renderer.of_kind("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Click me");
    EXPECT_EQ(renderer.calls.back().kind, "clip");  // the clip is lifted at the end
}

TEST_F(SceneDrawerTest, SpritesSitAtTheirWorldPositionThroughTheCamera) {
    open("sprites");
    auto red = sprites_named("red");
    ASSERT_EQ(red.size(), 1u);  // the hidden one is not drawn
    // World (2, 3) with a size-5 camera at the origin: 128 pixels a unit.
    EXPECT_FLOAT_EQ(red[0].centre().x, 360 + 2 * 128);
    EXPECT_FLOAT_EQ(red[0].centre().y, 640 + 3 * 128);
    EXPECT_FLOAT_EQ(red[0].points[1].x - red[0].points[0].x, 128);

    // Turned half way round: the source's bottom-left lands top right.
    auto split = sprites_named("split");
    ASSERT_EQ(split.size(), 2u);
    EXPECT_GT(split[0].points[0].x, split[0].points[2].x);
    EXPECT_GT(split[0].points[0].y, split[0].points[2].y);
    // Mirrored in x: left and right swap, up stays up.
    EXPECT_GT(split[1].points[0].x, split[1].points[1].x);
    EXPECT_LT(split[1].points[0].y, split[1].points[3].y);

    // A missing sprite still draws, as the placeholder.
    int placeholders = 0;
    for (const DrawCall& c : renderer.of_kind("sprite")) placeholders += !c.source;
    EXPECT_EQ(placeholders, 1);
}

TEST_F(SceneDrawerTest, HigherOrderDrawsLaterWhateverTheHierarchy) {
    open("sprites");
    auto all = renderer.of_kind("sprite");
    auto index_of = [&](const std::string& name) {
        const SpriteInfo* info = rt->assets().sprite(name);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].source && *all[i].source == info->atlas_rect) return int(i);
        return -1;
    };
    // "Back" (green, order 1) comes before "Front" (blue) in the file but is drawn after it.
    EXPECT_GT(index_of("green"), index_of("blue"));
    EXPECT_EQ(index_of("green"), int(all.size()) - 1);
}

// A sign hung from a pivot swings with it: the image turns about its own
// centre, and its centre goes round the pivot.
TEST_F(SceneDrawerTest, AnImageTurnsWithItsObjectAboutAPivot) {
    open("turned");
    auto upright = sprites_named("split");
    ASSERT_EQ(upright.size(), 1u);
    EXPECT_EQ(upright[0].points, (std::vector<Vec2>{{310, 980}, {410, 980}, {410, 1180}, {310, 1180}}));
    ASSERT_EQ(renderer.of_kind("rect").size(), 1u);  // an upright plain image stays a rect

    rt->world().find("Canvas/Pivot")->set_local_euler_angles({0, 0, 90});
    rt->frame();
    auto turned = sprites_named("split");
    ASSERT_EQ(turned.size(), 1u);
    // 200 below the pivot, turned a quarter anticlockwise: 200 to its right.
    EXPECT_NEAR(turned[0].centre().x, 560, 1e-3);
    EXPECT_NEAR(turned[0].centre().y, 1280, 1e-3);
    // The source's bottom edge now runs upwards, 100 long.
    EXPECT_NEAR(turned[0].points[1].x - turned[0].points[0].x, 0, 1e-3);
    EXPECT_NEAR(turned[0].points[1].y - turned[0].points[0].y, 100, 1e-3);

    // A plain one, 80 below the pivot, is filled as the turned square about (440, 1280).
    EXPECT_TRUE(renderer.of_kind("rect").empty());
    auto shapes = renderer.of_kind("triangles");
    ASSERT_FALSE(shapes.empty());
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (Vec2 p : shapes.back().points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(x0, 420, 1e-3);
    EXPECT_NEAR(x1, 460, 1e-3);
    EXPECT_NEAR(y0, 1260, 1e-3);
    EXPECT_NEAR(y1, 1300, 1e-3);
}

TEST_F(SceneDrawerTest, ImageFillClipsToTheLeftPart) {
    open("fill");
    auto clips = renderer.of_kind("clip");
    std::vector<Rect> set;
    for (auto& c : clips)
        if (c.rect.w >= 0) set.push_back(c.rect);
    ASSERT_EQ(set.size(), 2u);  // fill 0.5 and 0.25; fill 0 draws nothing, fill 1 needs no clip
    EXPECT_EQ(set[0], (Rect{100, 600, 200, 100}));
    EXPECT_EQ(set[1], (Rect{100, 400, 100, 100}));
}

TEST_F(SceneDrawerTest, ButtonsShowPressedWhileHeldInsideAndGreyWhenLocked) {
    open("buttons");
    auto looks = [&] {
        std::vector<std::pair<float, bool>> out;  // (shade, grey) of each red image
        for (const DrawCall& c : sprites_named("red")) out.push_back({c.color.r, c.grey});
        return out;
    };
    auto before = looks();
    const auto before_calls = sprites_named("red");
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0], std::make_pair(1.0f, false));
    EXPECT_EQ(before[1], std::make_pair(SceneDrawer::kDisabledShade, true));

    pointer().press({200, 850});  // on "Open"
    rt->frame();
    EXPECT_EQ(looks()[0], std::make_pair(SceneDrawer::kPressedShade, false));
    // Squashed about its centre: a little wider and clearly lower.
    auto pressed = sprites_named("red")[0];
    const float width = pressed.points[1].x - pressed.points[0].x, height = pressed.points[3].y - pressed.points[0].y;
    const auto& resting = before_calls.front();
    const float rest_width = resting.points[1].x - resting.points[0].x;
    const float rest_height = resting.points[3].y - resting.points[0].y;
    EXPECT_NEAR(width, rest_width * SceneDrawer::kSquashWidth, 0.01f);
    EXPECT_NEAR(height, rest_height * SceneDrawer::kSquashHeight, 0.01f);
    // With reduced motion a press only shrinks it a touch.
    drawer->set_reduced_motion(true);
    rt->frame();
    auto still = sprites_named("red")[0];
    EXPECT_NEAR(still.points[1].x - still.points[0].x, rest_width * SceneDrawer::kPressedScale, 0.01f);
    EXPECT_NEAR(still.points[3].y - still.points[0].y, rest_height * SceneDrawer::kPressedScale, 0.01f);
    drawer->set_reduced_motion(false);

    pointer().move_to({200, 300});  // dragged off: back to normal while still held
    rt->frame();
    EXPECT_EQ(looks()[0], std::make_pair(1.0f, false));
    pointer().release();
    rt->frame();

    pointer().press({500, 850});  // a locked button never looks pressed
    rt->frame();
    EXPECT_EQ(looks()[1], std::make_pair(SceneDrawer::kDisabledShade, true));
    pointer().release();

    // Without an image a button takes the stock sprite, greyed when locked.
    auto stock = sprites_named("button");
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_FALSE(stock[0].grey);
    EXPECT_TRUE(stock[1].grey);
}

TEST_F(SceneDrawerTest, RopeAndLineAreThickPolylinesInTheirMaterial) {
    open("rope");
    // The rope: an ink edge, its material, a lighter stripe down the middle.
    auto tris = renderer.of_kind("triangles");
    ASSERT_EQ(tris.size(), 4u);
    EXPECT_EQ(format_color(tris[0].color), "#2d2a3e");
    EXPECT_EQ(format_color(tris[1].color), "#0000ff");
    EXPECT_EQ(format_color(tris[2].color), "#7373ff");
    EXPECT_EQ(format_color(tris[3].color), "#00ff00");
}

TEST_F(SceneDrawerTest, ParticleBurstShowsForAShortWhileAfterEachPlay) {
    open("rope");
    const size_t base = renderer.calls.size();
    ParticleEffect* fx = rt->world().find("Flash")->get_component<ParticleEffect>();
    fx->play();
    rt->frame();
    auto sparks = sprites_named("star");
    EXPECT_EQ(sparks.size(), size_t(ParticleBursts::kSparks));
    EXPECT_GT(renderer.calls.size(), base);
    rt->run_seconds(ParticleBursts::kSeconds);
    EXPECT_TRUE(sprites_named("star").empty());
    EXPECT_TRUE(drawer->bursts().active().empty());
    fx->play();
    rt->frame();
    EXPECT_EQ(sprites_named("star").size(), size_t(ParticleBursts::kSparks));
}

// An effect told where to play bursts there, as that object stands when it
// plays (a flash on the hand's hit), not where the effect's own object is.
TEST_F(SceneDrawerTest, ABurstShowsWhereItsPlayAtObjectStands) {
    open("rope");
    GameObject& flash = *rt->world().find("Flash");
    ParticleEffect* fx = flash.get_component<ParticleEffect>();
    GameObject& hand = rt->world().create_object("Hand");
    hand.set_position({1.5f, -2.0f, 0});
    flash.set_position({0, 0, 0});
    fx->playAt = ObjectRef(&hand);
    fx->play();
    rt->frame();
    ASSERT_EQ(drawer->bursts().active().size(), 1u);
    EXPECT_EQ(drawer->bursts().active()[0].at, (Vec3{1.5f, -2.0f, 0}));
    hand.set_position({-1, 1, 0});  // a burst stays where it went off
    rt->frame();
    EXPECT_EQ(drawer->bursts().active()[0].at, (Vec3{1.5f, -2.0f, 0}));
}

// A hit's flash jolts the world for a moment, and is still by the end of
// it; with reduced motion neither the burst nor the jolt shows, though the
// play is still noted.
TEST_F(SceneDrawerTest, AHitFlashShakesTheWorldUnlessMotionIsReduced) {
    open("rope");
    auto rope_start = [&] { return renderer.of_kind("triangles").at(1).points.at(0); };
    rt->frame();
    const Vec2 rest = rope_start();
    ParticleEffect* fx = rt->world().find("Flash")->get_component<ParticleEffect>();
    fx->effect = ParticleBursts::kShakeEffect;
    fx->play();
    rt->frame();
    rt->frame();
    const Vec2 jolted = rope_start();
    EXPECT_GT(std::fabs(jolted.x - rest.x) + std::fabs(jolted.y - rest.y), 1.0f);
    rt->run_seconds(ParticleBursts::kShakeSeconds);
    EXPECT_EQ(rope_start(), rest);
    rt->run_seconds(ParticleBursts::kSeconds);  // the burst is over too

    drawer->set_reduced_motion(true);
    fx->play();
    rt->frame();
    rt->frame();
    EXPECT_EQ(rope_start(), rest);
    EXPECT_TRUE(sprites_named("star").empty());
    EXPECT_EQ(drawer->bursts().active().size(), 1u);
}

// A scene that follows another fades in from black; the first scene of a
// run does not, nor any with reduced motion.
TEST_F(SceneDrawerTest, AFollowingSceneFadesInFromBlack) {
    open("rope");
    auto black_over = [&]() -> float {
        for (const DrawCall& c : renderer.of_kind("rect"))
            if (c.rect.w == kScreenWidth && c.rect.h == kScreenHeight && c.color.r == 0 && c.color.g == 0 &&
                c.color.b == 0)
                return c.color.a;
        return 0;
    };
    EXPECT_EQ(black_over(), 0.0f);
    auto load = [&](const char* scene) {
        rt->scenes().load_file(WRAPLINE_SOURCE_DIR "/tests/render/content/scenes/" + std::string(scene) + ".json");
        rt->frame();
        rt->frame();
    };
    load("sprites");
    EXPECT_GT(black_over(), 0.8f);
    rt->run_seconds(SceneDrawer::kFadeSeconds / 2);
    EXPECT_NEAR(black_over(), 0.5f, 0.1f);
    rt->run_seconds(SceneDrawer::kFadeSeconds);
    EXPECT_EQ(black_over(), 0.0f);

    drawer->set_reduced_motion(true);
    load("rope");
    EXPECT_EQ(black_over(), 0.0f);
}

TEST_F(SceneDrawerTest, DrawingOffOnlyNotesPlays) {
    open("rope");
    drawer->set_drawing(false);
    const int frames = renderer.frames;
    rt->world().find("Flash")->get_component<ParticleEffect>()->play();
    rt->frame();
    EXPECT_EQ(renderer.frames, frames);
    EXPECT_EQ(drawer->bursts().active().size(), 1u);
    drawer->render(*rt);
    EXPECT_EQ(sprites_named("star").size(), size_t(ParticleBursts::kSparks));
}

TEST_F(SceneDrawerTest, MeshRenderersDrawTheirCollidersUnlessASpriteShows) {
    {
        Runtime probe;
        if (!probe.types().find("BoxCollider") || !probe.types().find("SphereCollider"))
            GTEST_SKIP() << "the collider types are not registered in this build";
    }
    open("meshes");
    auto tris = renderer.of_kind("triangles");
    std::vector<std::string> colours;
    for (auto& t : tris) colours.push_back(format_color(t.color));
    // Block (box), Ball (circle), Quad (no collider); Covered has a sprite.
    EXPECT_EQ(colours, (std::vector<std::string>{"#ff0000", "#00ff00", "#0000ff"}));
    // The 2 x 1 box at (-2, 2): 256 x 128 pixels centred at (104, 896).
    Vec2 c = tris[0].centre();
    EXPECT_NEAR(c.x, 104, 0.5);
    EXPECT_NEAR(c.y, 896, 0.5);
}

TEST_F(SceneDrawerTest, AVideoFrameKeepsThePicturesShapeOverTheDarkRect) {
    RuntimeOptions o;
    o.services.videos = [this](Log&) { return std::make_unique<testing::FakeVideoDecoder>(video); };  // 320 x 180
    open("video", o);
    auto* tall = rt->world().find("Canvas/Tall")->get_component<VideoPlayer>();
    tall->url = "content://clip.mp4";
    tall->play();
    rt->frame();
    auto images = renderer.of_kind("rgba");
    ASSERT_EQ(images.size(), 1u);
    // The 400 x 500 rect at (160, 100): the picture fills its width, centred.
    EXPECT_EQ(images[0].rect, (Rect{160, 237.5f, 400, 225}));
    EXPECT_EQ(images[0].image.width, 400);
    EXPECT_EQ(images[0].image.height, 225);
    auto rects = renderer.of_kind("rect");
    EXPECT_NE(std::find_if(rects.begin(), rects.end(), [](const DrawCall& c) { return c.rect == Rect{160, 100, 400, 500}; }),
              rects.end())
        << "the dark rect shows beside the picture";
    // The player that is not playing keeps its placeholder: a play mark.
    EXPECT_EQ(renderer.of_kind("triangles").size(), 1u);
}

}  // namespace
}  // namespace wrapline
