// Decoding with the FFmpeg libraries: the shipped clips' size, rate and
// frame times, going round at the end, and files that are no video.
#include "platform/video/av_video_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/video/av_video_decoder.h"
#include "support/temp_data_folder.h"

namespace wrapline {
namespace {

// The macro has to be a string literal, as it is joined to the path at compile time. The closing
// slash lets a clip name be appended directly.
const std::string kVideos = WRAPLINE_SOURCE_DIR "/content/promo/videos/";

// The three clips: 60 frames at 25 a second, 320 x 180.
class ShippedClipTest : public ::testing::TestWithParam<std::string> {
protected:
    // The test parameter is the bare clip name, and the folder and extension are added here. The
    // caller must check the result before use, since a failed open gives null and fills in the
    // error.
    std::unique_ptr<VideoSource> open_clip(std::string& error) {
        return decoder.open(kVideos + GetParam() + ".mp4", error);
    }
    AvVideoDecoder decoder;  // keeps the libraries quiet
};

TEST_P(ShippedClipTest, DecodesEveryFrameOnTimeThenStartsOver) {
    std::string error;
    auto clip = open_clip(error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width(), 320);
    EXPECT_EQ(clip->height(), 180);
    EXPECT_DOUBLE_EQ(clip->frame_rate(), 25);

    // The whole first pass is kept so that frames after the restart can be compared with it byte
    // for byte.
    std::vector<VideoFrame> pass(60);
    for (int k = 0; k < 60; ++k) {
        // Asks for half the clip's own width and height, so this pass covers scaling as well as
        // decoding.
        ASSERT_TRUE(clip->next(pass[size_t(k)], 160, 90)) << clip->error();
        // Frame k is due at k / 25 s, so the last one, k = 59, comes at 2.36 s.
        EXPECT_NEAR(pass[size_t(k)].time, k / 25.0, 1e-9) << k;
    }
    EXPECT_EQ(pass[0].width, 160);
    EXPECT_EQ(pass[0].height, 90);
    // Four bytes a pixel with no padding between rows: 160 x 90 x 4 = 57600.
    EXPECT_EQ(pass[0].rgba.size(), 160u * 90u * 4u);
    EXPECT_NE(pass[0].rgba, pass[30].rgba) << "the picture moves";

    // After the last frame: the first again, one clip length (2.4 s) later.
    for (int k = 0; k < 3; ++k) {
        VideoFrame again;
        ASSERT_TRUE(clip->next(again, 160, 90)) << clip->error();
        // Time keeps growing across the restart instead of returning to 0: 60 / 25 = 2.4, then
        // 2.44 and 2.48. Callers can therefore rely on rising frame times.
        EXPECT_NEAR(again.time, 2.4 + k / 25.0, 1e-9) << k;
        EXPECT_EQ(again.rgba, pass[size_t(k)].rgba) << k;
    }
}

TEST_P(ShippedClipTest, FramesComeAtTheSizeAskedAndOpaque) {
    std::string error;
    auto clip = open_clip(error);
    ASSERT_TRUE(clip) << error;
    VideoFrame frame;
    // The size may change from call to call with the same frame object. The three sizes cover
    // enlarging, an odd width and height that would expose row padding, and the clip's own size.
    for (auto [w, h] : {std::pair{640, 360}, std::pair{33, 17}, std::pair{320, 180}}) {
        ASSERT_TRUE(clip->next(frame, w, h));
        EXPECT_EQ(frame.width, w);
        EXPECT_EQ(frame.height, h);
        ASSERT_EQ(frame.rgba.size(), size_t(w) * size_t(h) * 4);
        // Byte 3 of each pixel is its alpha. ASSERT stops at the first wrong one, where EXPECT
        // could report every pixel.
        for (size_t i = 3; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i], 255);
    }
    // An empty target size makes next() return false, with the size named in the error.
    EXPECT_FALSE(clip->next(frame, 0, 10));
    EXPECT_NE(clip->error().find("0 x 10"), std::string::npos) << clip->error();
}

INSTANTIATE_TEST_SUITE_P(Clips, ShippedClipTest, ::testing::Values("sky_hopper", "tile_tumble", "orbit_run"));

TEST(AvVideoSource, FilesThatAreNoVideoDoNotOpenAndSayWhy) {
    // The cases below call AvVideoSource::open directly; this decoder is held only for its effect
    // on the libraries' own messages.
    AvVideoDecoder quiet;
    testing::TempDataFolder dir;
    std::ifstream whole(kVideos + "sky_hopper.mp4", std::ios::binary);
    const std::string clip((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    dir.put("garbage.mp4", std::string(8192, '\x5a'));
    dir.put("empty.mp4", "");
    dir.put("text.mp4", "this is only a line of text\n");
    // The first 48 bytes of a real clip: it starts like a video but is cut off long before any
    // picture.
    dir.put("head.mp4", clip.substr(0, 48));
    struct Case {
        std::string path;
        // Left empty where the wording does not matter; then any message will do, as long as there
        // is one.
        std::string error;
    } cases[] = {
        {(dir.path() / "missing.mp4").string(), "No such file or directory"},
        {(dir.path() / "garbage.mp4").string(), "Invalid data found when processing input"},
        {(dir.path() / "empty.mp4").string(), "Invalid data found when processing input"},
        {(dir.path() / "text.mp4").string(), "Invalid data found when processing input"},
        {(dir.path() / "head.mp4").string(), ""},
        {WRAPLINE_SOURCE_DIR "/content/sounds/win.wav", "no video stream"},
        // Never fetched: only local files are read.
        {"http://127.0.0.1:9/promo.mp4", ""},
        {"pipe:0", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AvVideoSource::open(c.path, error)) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
        }
    }
}


}  // namespace
}  // namespace wrapline
