// Players and their streams in a running game: the frame drawn is the one
// due at the game time since `play`, streams close when their player stops
// or goes, and a file that cannot be played shows the placeholder and is
// logged once per url.
#include "engine/video/video_playback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/draw/scene_drawer.h"
#include "engine/runtime.h"
#include "engine/ui/video_player.h"
#include "platform/video/av_video_decoder.h"
#include "support/fake_video.h"
#include "support/log_lines.h"
#include "support/recording_renderer.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

using testing::count_logged;
using testing::fake_frame_number;
using testing::FakeVideo;
using testing::FakeVideoDecoder;
using testing::RecordingRenderer;

// Each test calls open() before it touches promo or tall. Both are plain pointers into the current
// runtime's world, so another open() leaves the old ones dangling and sets them anew. The fake
// video and the renderer are declared before rt and so destroyed after it, which matters because
// the runtime is handed the renderer's address and a decoder made over the video.
class VideoPlaybackTest : public ::testing::Test {
protected:
    // The video scene, on the fake decoder unless the options bring another.
    void open(RuntimeOptions o = {}, bool fake = true) {
        o.content_dir = WRAPLINE_SOURCE_DIR "/tests/render/content";
        // The decoder is built over the fixture's own video, so a test can set open_error or read
        // opens from outside the runtime. This overrides a decoder the options bring, hence fake =
        // false for those tests.
        if (fake) o.services.videos = [this](Log&) { return std::make_unique<FakeVideoDecoder>(video); };
        // Without this reset, make_unique would build the new runtime before the assignment
        // destroyed the old one.
        rt.reset();  // one runtime at a time
        rt = std::make_unique<Runtime>(o);
        rt->add_subsystem<SceneDrawer>(&renderer);
        rt->scenes().load_file(o.content_dir + "/scenes/video.json");
        ASSERT_TRUE(rt->scenes().perform_pending_load());
        rt->frame();
        promo = rt->world().find("Canvas/Promo")->get_component<VideoPlayer>();
        tall = rt->world().find("Canvas/Tall")->get_component<VideoPlayer>();
    }
    VideoPlayback& playback() { return *rt->subsystem<VideoPlayback>(); }
    std::vector<testing::DrawCall> images() const { return renderer.of_kind("rgba"); }
    // The fake frame drawn this frame; -1 for none.
    int shown() const {
        // Two images in one frame also give -1, so tests that play both players count images()
        // instead.
        auto drawn = images();
        return drawn.size() == 1 ? fake_frame_number(drawn[0].pixels, video) : -1;
    }
    // Play marks drawn this frame: one per placeholder.
    size_t placeholders() const { return renderer.of_kind("triangles").size(); }

    // One pass lasts 2.4 s.
    FakeVideo video;  // 60 frames at 25 a second
    RecordingRenderer renderer;
    std::unique_ptr<Runtime> rt;
    VideoPlayer* promo = nullptr;
    VideoPlayer* tall = nullptr;
};

TEST_F(VideoPlaybackTest, EveryGameFrameShowsTheVideoFrameDueSincePlay) {
    open();
    promo->url = "content://promo/clip.mp4";
    promo->play();
    // At 60 game frames a second: frame k of the game is k / 60 s into the clip.
    for (int k = 1; k <= 200; ++k) {
        rt->frame();
        // At k = 12 the product is 5 on paper; the small addend keeps a rounding error just below
        // it from flooring to 4. The last frame, k = 200, gives 83, past the clip's 60 frames, so
        // the loop also covers the second pass, with frame numbers counted on over the passes.
        const int due = int(std::floor(k / 60.0 * 25 + 1e-6));
        ASSERT_EQ(shown(), due) << "game frame " << k;
    }
    // Looping back to the start does not open the file again.
    EXPECT_EQ(video.opens, 1);
    EXPECT_EQ(placeholders(), 1u) << "only the player that is not playing";
}

TEST_F(VideoPlaybackTest, OnTheRealClockFramesShowAsTheyAreDecodedAndNeverAhead) {
    RuntimeOptions o;
    o.real_clock = true;
    open(o);
    promo->url = "content://promo/clip.mp4";
    promo->play();
    int last = -1;
    bool advanced = false;
    // Ends at the first picture newer than an earlier one, or after 400 rounds of at least 5 ms,
    // about two seconds.
    for (int i = 0; i < 400 && !advanced; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rt->frame();
        const int now = shown();
        // The runtime's own clock sets the bound, so a slow machine may show older frames without
        // failing the test.
        const int due = int(std::floor((rt->time().time - promo->started_at()) * 25 + 1e-6));
        if (now < 0) continue;  // not decoded yet: the placeholder meanwhile
        ASSERT_LE(now, due);
        ASSERT_GE(now, last);
        // The first picture alone is no progress: last is still -1 then.
        advanced = last >= 0 && now > last;
        last = now;
    }
    EXPECT_TRUE(advanced);
}

TEST_F(VideoPlaybackTest, PlayWhilePlayingGoesOnAndStopThenPlayStartsOver) {
    open();
    promo->url = "content://promo/clip.mp4";
    promo->play();
    rt->run_frames(60);
    EXPECT_EQ(shown(), 25);
    promo->play();
    rt->frame();
    // Game frame 61 is 25.4 video frames in, so 25 is still due. Had the second play() started
    // over, this would be 0.
    EXPECT_EQ(shown(), 25);
    promo->stop();
    rt->run_frames(2);
    EXPECT_TRUE(images().empty());
    EXPECT_EQ(placeholders(), 2u);
    EXPECT_EQ(playback().open_streams(), 0u);
    promo->play();
    rt->frame();
    // One game frame after the new play() is 0.4 video frames in, so the first picture is due
    // again, from a second opening of the file.
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(video.opens, 2);
}

TEST_F(VideoPlaybackTest, StreamsCloseWhenTheirPlayerGoesOrChangesUrl) {
    open();
    promo->url = tall->url = "content://promo/clip.mp4";
    promo->play();
    tall->play();
    rt->frame();
    EXPECT_EQ(images().size(), 2u);
    EXPECT_EQ(playback().open_streams(), 2u);
    promo->url = "content://promo/other.mp4";  // a new file, from its first frame
    rt->frame();
    // Two openings came from the two players, which do not share a stream although their url is
    // the same; the third is promo's new url.
    EXPECT_EQ(video.opens, 3);
    rt->world().destroy(tall->object());
    rt->run_frames(2);
    // The stream left is promo's. The tall pointer must not be used after its object is destroyed.
    EXPECT_EQ(playback().open_streams(), 1u);
    promo->object().set_active(false);
    rt->run_frames(2);
    EXPECT_EQ(playback().open_streams(), 0u);
}

TEST_F(VideoPlaybackTest, AnUnplayableUrlShowsThePlaceholderAndIsLoggedOnce) {
    struct Case {
        std::string name;
        std::string url;
        std::string line;
    } cases[] = {
        {"open fails", "content://promo/clip.mp4", "video \"content://promo/clip.mp4\" cannot be played: no such codec"},
        {"content path leaves", "content://../clip.mp4",
         "video \"content://../clip.mp4\" cannot be played: the path leaves the content folder"},
    };
    for (const Case& c : cases) {
        // Set for both cases. The second still logs the path as its reason, so the url is refused
        // before the decoder's error can come up.
        video.open_error = "no such codec";
        open();
        promo->url = tall->url = c.url;  // two players, one url: one line
        promo->play();
        tall->play();
        for (int i = 0; i < 100; ++i) {
            rt->frame();
            ASSERT_TRUE(images().empty()) << c.name;
            ASSERT_EQ(placeholders(), 2u) << c.name;
        }
        promo->stop();
        rt->frame();
        promo->play();  // tries the file again, says nothing new
        rt->run_frames(10);
        // Each case has a new runtime with its own log, so the count starts from zero. Together
        // with the next check it proves that the one line logged is the expected one.
        EXPECT_EQ(count_logged(rt->log(), "cannot be played"), 1u) << c.name;
        EXPECT_EQ(count_logged(rt->log(), c.line), 1u) << c.name;
    }
}

TEST_F(VideoPlaybackTest, GarbageAndMissingFilesInTheDataFolderShowThePlaceholder) {
    testing::TempDataFolder data;
    std::string junk(4096, '\x5a');
    junk += "not a video at all";
    data.put("CustomAds/Junk/Junk.mp4", junk);
    RuntimeOptions o = data.wire();
    // The real decoder, kept by passing false to open(): one url names a file that exists but
    // holds no video, the other a file never put in the folder.
    o.services.videos = AvVideoDecoder::make;
    open(o, false);
    promo->url = "CustomAds/Junk/Junk.mp4";
    tall->url = "CustomAds/Gone/Gone.mp4";
    promo->play();
    tall->play();
    for (int i = 0; i < 120; ++i) {
        rt->frame();
        ASSERT_TRUE(images().empty());
        ASSERT_EQ(placeholders(), 2u);
    }
    // Two urls, so two lines, however many frames try them.
    EXPECT_EQ(count_logged(rt->log(), "cannot be played"), 2u);
    EXPECT_EQ(count_logged(rt->log(), "video \"CustomAds/Junk/Junk.mp4\" cannot be played: Invalid data"), 1u);
    EXPECT_EQ(count_logged(rt->log(), "video \"CustomAds/Gone/Gone.mp4\" cannot be played: No such file"), 1u);
}

TEST_F(VideoPlaybackTest, WithoutADecoderPlayersShowThePlaceholder) {
    open({}, false);
    promo->url = "content://promo/clip.mp4";
    promo->play();
    rt->run_frames(30);
    EXPECT_TRUE(images().empty());
    EXPECT_EQ(count_logged(rt->log(), "cannot be played: no video decoder in this runtime"), 1u);
}

TEST_F(VideoPlaybackTest, APlayerWithoutUrlShowsThePlaceholderQuietly) {
    open();
    promo->play();
    rt->run_frames(5);
    // One placeholder is for promo, which plays with nothing to open, and one for tall, which was
    // never started.
    EXPECT_EQ(placeholders(), 2u);
    EXPECT_EQ(video.opens, 0);
    EXPECT_EQ(count_logged(rt->log(), "cannot be played"), 0u);
}

}  // namespace
}  // namespace wrapline
