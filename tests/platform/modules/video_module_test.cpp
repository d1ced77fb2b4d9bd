// The decoder the game uses: the video module loaded with the first video.
#include "platform/modules/video_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace wrapline {
namespace {

// Opens clips through VideoModule, from four threads at once where the module works and twice in a
// row where it does not. A failed open gives null and puts the reason in error, while a source
// that opened reports later failures through its own error().
const std::string kClip = WRAPLINE_SOURCE_DIR "/content/promo/videos/sky_hopper.mp4";

TEST(VideoModule, TheBuiltModuleDecodesAShippedClipFromSeveralThreadsAtOnce) {
    VideoModule decoder;
    // The first opens race to load the module; each gets a working source.
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can write to its own
    // element by reference without a lock.
    std::vector<std::string> outcomes(4);
    for (std::string& outcome : outcomes)
        threads.emplace_back([&decoder, &outcome] {
            std::string error;
            auto clip = decoder.open(kClip, error);
            VideoFrame frame;
            // A good run leaves "32", the width asked for. A failed open or read leaves its
            // message instead, so a mismatch prints the cause.
            outcome = !clip ? error : clip->next(frame, 32, 18) ? std::to_string(frame.width) : clip->error();
        });
    for (std::thread& t : threads) t.join();
    EXPECT_THAT(outcomes, ::testing::Each(std::string("32")));
    std::string error;
    EXPECT_FALSE(decoder.open(WRAPLINE_SOURCE_DIR "/content/build.json", error));
    EXPECT_FALSE(error.empty());
}

TEST(VideoModule, AModuleThatDoesNotLoadFailsEveryOpenWithTheReason) {
    struct Case {
        const char* what;
        std::string module;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no such file", "/nonexistent/libwrapline_video.so", "the video module /nonexistent/libwrapline_video.so did not load: "},
        {"a library without the entry", "libm.so.6", "the video module libm.so.6 has no wrapline_make_video_decoder"},
    };
    for (const Case& c : cases) {
        VideoModule decoder(c.module);
        // The second attempt shows that the reason is given again, and not just to the first
        // caller.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string error;
            EXPECT_FALSE(decoder.open(kClip, error)) << c.what;
            EXPECT_THAT(error, ::testing::HasSubstr(c.error)) << c.what;
        }
    }
}

}  // namespace
}  // namespace wrapline
