// The quiet renderer passes on a frame only when it differs from the last one
// shown: each kind of change shows, a repeat does not, a forced frame does.
#include "engine/render/quiet_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/draw/scene_drawer.h"
#include "engine/runtime.h"
#include "support/recording_renderer.h"

namespace wrapline {
namespace {

using testing::RecordingRenderer;

// A frame with one call of every kind; `tweak` may change one of them.
struct Scene {
    // The starting values are what the tweaks depart from, so each tweak must set something
    // different or its frame would count as a repeat.
    Color background{0.1f, 0.2f, 0.3f, 1};
    Rect panel{10, 20, 100, 50};
    std::vector<Vec2> triangle{{0, 0}, {10, 0}, {0, 10}};
    SpriteQuad sprite{Rect{0, 0, 32, 32}, {Vec2{0, 0}, {32, 0}, {32, 32}, {0, 32}}, {}, false};
    std::string text = "Level 1";
    Color text_color{1, 1, 1, 1};
    // There is no pixel data; source 7 and serial 1 stand for the picture, and the tweaks change
    // one of them at a time.
    RgbaImage video{nullptr, 4, 4, 7, 1};
    std::optional<Rect> clip = Rect{0, 0, 720, 1280};

    // Sends the calls in a fixed order, so two scenes with equal fields give equal frames. The
    // clip is set before the sprite, text and video and lifted at the end, leaving none for the
    // next frame.
    void draw(Renderer& r) const {
        r.begin_frame();
        r.clear(background);
        r.fill_rect(panel, {1, 0, 0, 1});
        r.fill_triangles(triangle, {0, 1, 0, 1});
        r.set_clip(clip);
        r.draw_sprite(sprite);
        r.draw_text(text, panel, 24, text_color, TextAlign::Center);
        r.draw_rgba(video, panel);
        r.set_clip(std::nullopt);
        r.end_frame();
    }
};

TEST(QuietRenderer, ARepeatedFrameIsShownOnceAndEveryKindOfChangeShows) {
    // A label for failures and one change to a scene; the change is applied to a copy.
    struct Case {
        const char* what;
        std::function<void(Scene&)> tweak;
    };
    const Case cases[] = {
        {"background colour", [](Scene& s) { s.background.g = 0.25f; }},
        {"rect moved", [](Scene& s) { s.panel.x += 1; }},
        {"triangle point", [](Scene& s) { s.triangle[2].y = 11; }},
        {"triangle added", [](Scene& s) { s.triangle.insert(s.triangle.end(), {{1, 1}, {2, 1}, {1, 2}}); }},
        {"sprite corner", [](Scene& s) { s.sprite.corners[2].x = 33; }},
        {"sprite source", [](Scene& s) { s.sprite.source->x = 32; }},
        {"sprite missing", [](Scene& s) { s.sprite.source.reset(); }},
        {"sprite tint", [](Scene& s) { s.sprite.tint.a = 0.5f; }},
        {"sprite greyed", [](Scene& s) { s.sprite.grey = true; }},
        {"text", [](Scene& s) { s.text = "Level 2"; }},
        {"text colour", [](Scene& s) { s.text_color.r = 0; }},
        {"video frame", [](Scene& s) { s.video.serial = 2; }},
        {"other video", [](Scene& s) { s.video.source = 8; }},
        {"clip", [](Scene& s) { s.clip = Rect{0, 0, 360, 640}; }},
        {"clip lifted", [](Scene& s) { s.clip.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pair for each case, so the counts start at zero and no case depends on the one
        // before.
        RecordingRenderer target;
        QuietRenderer quiet(target);
        Scene scene;
        scene.draw(quiet);
        scene.draw(quiet);
        scene.draw(quiet);
        // Three equal frames: the first has nothing to match and is passed on, the other two are
        // dropped.
        EXPECT_EQ(target.frames, 1);
        EXPECT_EQ(quiet.frames_skipped(), 2u);

        // The original is kept untouched, as it is drawn once more at the end of the case.
        Scene changed = scene;
        c.tweak(changed);
        changed.draw(quiet);
        ASSERT_EQ(target.frames, 2);
        // What the target got is the changed frame, call for call.
        RecordingRenderer direct;
        // Drawing straight into a second recorder gives the list of calls the target should have
        // received.
        changed.draw(direct);
        // Stops the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(target.calls.size(), direct.calls.size());
        for (size_t i = 0; i < direct.calls.size(); ++i) {
            EXPECT_EQ(target.calls[i].kind, direct.calls[i].kind);
            EXPECT_EQ(target.calls[i].color, direct.calls[i].color);
            EXPECT_EQ(target.calls[i].rect, direct.calls[i].rect);
            EXPECT_EQ(target.calls[i].points, direct.calls[i].points);
            EXPECT_EQ(target.calls[i].source, direct.calls[i].source);
            EXPECT_EQ(target.calls[i].grey, direct.calls[i].grey);
            EXPECT_EQ(target.calls[i].text, direct.calls[i].text);
            EXPECT_EQ(target.calls[i].image.serial, direct.calls[i].image.serial);
        }
        // Back to the first: it differs from the last shown, so it shows.
        scene.draw(quiet);
        // The comparison is with the last frame shown, not with all earlier ones: this scene was
        // shown first, but the changed one came in between.
        EXPECT_EQ(target.frames, 3);
    }
}

TEST(QuietRenderer, ShowNextForcesOneRepeatThrough) {
    RecordingRenderer target;
    QuietRenderer quiet(target);
    Scene scene;
    scene.draw(quiet);
    // The request covers one frame: the second draw goes through though nothing changed, and the
    // third is dropped again, making two shown and one skipped.
    quiet.show_next();
    scene.draw(quiet);
    scene.draw(quiet);
    EXPECT_EQ(target.frames, 2);
    EXPECT_EQ(quiet.frames_shown(), 2u);
    EXPECT_EQ(quiet.frames_skipped(), 1u);
}

// Through the scene drawer: a still scene shows once; moving a sprite shows.
TEST(QuietRenderer, AStillSceneIsShownOnceUntilAnObjectMoves) {
    RuntimeOptions o;
    o.content_dir = WRAPLINE_SOURCE_DIR "/tests/render/content";
    Runtime rt(o);
    RecordingRenderer target;
    QuietRenderer quiet(target);
    // The drawer draws into the quiet renderer, which passes frames on to the recorder, so the
    // recorder's count is what a screen would have been given.
    rt.add_subsystem<SceneDrawer>(&quiet);
    rt.scenes().load_file(o.content_dir + "/scenes/sprites.json");
    ASSERT_TRUE(rt.scenes().perform_pending_load());
    // All ten frames draw the same scene, so nothing in it may vary with time or the frame number
    // for the count to stay at one.
    rt.run_frames(10);
    EXPECT_EQ(target.frames, 1);
    GameObject* sprite = rt.world().find("Red");
    ASSERT_NE(sprite, nullptr);
    // One move, then five frames: the first of them differs and is shown, and the four after it
    // repeat it.
    sprite->set_position(sprite->position() + Vec3{0.5f, 0, 0});
    rt.run_frames(5);
    EXPECT_EQ(target.frames, 2);
}

}  // namespace
}  // namespace wrapline
