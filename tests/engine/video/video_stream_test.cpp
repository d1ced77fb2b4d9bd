// One video stream: the frame due at a playback time, decoding ahead by a
// few frames only, the real clock never waiting, and failures.
#include "engine/video/video_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/fake_video.h"

namespace wrapline {
namespace {

using testing::FakeVideo;
using testing::FakeVideoDecoder;
using testing::fake_frame_number;

// Waits (a little at a time, two seconds at most) for a condition another thread makes true.
template <class Pred>
bool eventually(Pred pred) {
    for (int i = 0; i < 400 && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pred();
}

class VideoStreamTest : public ::testing::Test {
protected:
    FakeVideo video;  // 60 frames at 25 a second: one pass is 2.4 s
    FakeVideoDecoder decoder{video};
};

TEST_F(VideoStreamTest, ShowsTheLastFrameDueAtEachPlaybackTimeLooping) {
    struct Case {
        double seconds;
        int frame;  // counted over the passes: 60 is the first frame again
    } cases[] = {
        {0, 0}, {0.039, 0}, {0.04, 1}, {0.5, 12}, {2.36, 59}, {2.399, 59}, {2.4, 60}, {2.44, 61}, {5.0, 125},
    };
    VideoStream stream(decoder, "clip.mp4", 320, 180);
    for (const Case& c : cases) {
        const VideoFrame* f = stream.frame_at(c.seconds, true);
        ASSERT_NE(f, nullptr) << c.seconds;
        EXPECT_EQ(fake_frame_number(*f, video), c.frame) << c.seconds;
        EXPECT_EQ(f->rgba[0], c.frame % 60) << "the loop starts again from the first frame";
    }
    EXPECT_EQ(video.opens, 1);
}

TEST_F(VideoStreamTest, AStreamAskedLateStartsAtTheFrameDueThen) {
    VideoStream stream(decoder, "clip.mp4", 320, 180);
    const VideoFrame* f = stream.frame_at(3.0, true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fake_frame_number(*f, video), 75);
}

TEST_F(VideoStreamTest, FramesFitTheBoxWithThePicturesShape) {
    struct Case {
        float box_w, box_h;
        int w, h;
    } cases[] = {{640, 360, 640, 360}, {400, 500, 400, 225}, {100, 300, 100, 56}, {900, 90, 160, 90}};
    for (const Case& c : cases) {
        VideoStream stream(decoder, "clip.mp4", c.box_w, c.box_h);
        const VideoFrame* f = stream.frame_at(0, true);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->width, c.w) << c.box_w << " x " << c.box_h;
        EXPECT_EQ(f->height, c.h) << c.box_w << " x " << c.box_h;
        EXPECT_EQ(f->rgba.size(), size_t(c.w) * size_t(c.h) * 4);
    }
}

TEST_F(VideoStreamTest, DecodesOnlyAFewFramesAhead) {
    VideoStream stream(decoder, "clip.mp4", 32, 18);
    ASSERT_NE(stream.frame_at(0, true), nullptr);
    const int bound = 1 + int(VideoStream::kAhead);
    EXPECT_TRUE(eventually([&] { return video.reads == bound; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(video.reads, bound) << "the worker waits for room";
    // Taking frames 1 to 5 makes room again, for as many.
    ASSERT_NE(stream.frame_at(0.2, true), nullptr);
    EXPECT_TRUE(eventually([&] { return video.reads == 5 + bound; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(video.reads, 5 + bound);
}

TEST_F(VideoStreamTest, SerialChangesWithThePictureOnly) {
    VideoStream stream(decoder, "clip.mp4", 32, 18);
    stream.frame_at(0, true);
    const uint64_t first = stream.serial();
    stream.frame_at(0.02, true);
    EXPECT_EQ(stream.serial(), first);
    stream.frame_at(0.04, true);
    EXPECT_NE(stream.serial(), first);
}

TEST_F(VideoStreamTest, OnTheRealClockAFrameNotYetDecodedIsNotWaitedFor) {
    video.hold();
    VideoStream stream(decoder, "clip.mp4", 32, 18);
    EXPECT_EQ(stream.frame_at(0, false), nullptr);  // returns at once: nothing is decoded
    EXPECT_FALSE(stream.failed());
    video.release();
    ASSERT_TRUE(eventually([&] { return stream.frame_at(0, false) != nullptr; }));
    // Late frames are caught up with as they come, never beyond the one due.
    ASSERT_TRUE(eventually([&] { return fake_frame_number(*stream.frame_at(1.0, false), video) == 25; }));
}

TEST_F(VideoStreamTest, AFileThatFailsShowsNothingAndSaysWhy) {
    struct Case {
        std::string open_error;
        int fail_after;
        double seconds;
        std::string error;
    } cases[] = {
        {"Invalid data found when processing input", -1, 0, "Invalid data found when processing input"},
        {"", 0, 0, "a broken frame"},
        {"", 10, 1.0, "a broken frame"},  // frames 0 to 9 came; the one due at 0.4 never will
    };
    for (const Case& c : cases) {
        FakeVideo broken;
        broken.open_error = c.open_error;
        broken.fail_after = c.fail_after;
        FakeVideoDecoder broken_decoder(broken);
        VideoStream stream(broken_decoder, "clip.mp4", 32, 18);
        EXPECT_EQ(stream.frame_at(c.seconds, true), nullptr) << c.error;
        EXPECT_TRUE(stream.failed()) << c.error;
        EXPECT_EQ(stream.error(), c.error);
        EXPECT_EQ(stream.frame_at(c.seconds + 1, true), nullptr) << "a failed stream stays failed";
    }
}

TEST_F(VideoStreamTest, ShownFramesBeforeAFailureAreGiven) {
    video.fail_after = 10;
    VideoStream stream(decoder, "clip.mp4", 32, 18);
    const VideoFrame* f = stream.frame_at(0.36, true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fake_frame_number(*f, video), 9);
}

}  // namespace
}  // namespace wrapline
