// `wrapline shot`: scenes of tests/render/ drawn to PNG files with no
// window system, then checked where pixels must be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/cli.h"
#include "platform/sdl/render_sdl_offscreen.h"
#include "platform/video/av_video_source.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

const std::string kRender = WRAPLINE_SOURCE_DIR "/tests/render";

int run(std::vector<std::string> args) {
    args.insert(args.begin(), "wrapline");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return run_command_line(int(argv.size()), argv.data());
}

constexpr Rgba8 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

class ShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wrapline-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Takes a shot of a script (its path absolute or in tests/render; none:
    // `extra` names a build index) and reads it back.
    PixelImage shoot(const std::string& script, std::vector<std::string> extra = {}) {
        std::string png = (dir / "shot.png").string();
        std::vector<std::string> args{"shot", png, "--content", kRender + "/content"};
        if (!script.empty())
            args.insert(args.end(), {"--script", fs::path(script).is_absolute() ? script : kRender + "/" + script});
        args.insert(args.end(), extra.begin(), extra.end());
        ::testing::internal::CaptureStdout();
        int status = run(args);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0) << out;
        auto img = load_image(png);
        if (!img) {
            ADD_FAILURE() << "no PNG written";
            return {};
        }
        EXPECT_EQ(img->width, 720);
        EXPECT_EQ(img->height, 1280);
        return *img;
    }
    // Logical screen point, y up.
    static Rgba8 at(const PixelImage& img, float x, float y) { return img.at(int(x), int(1279 - y)); }
    template <class Pred>
    static int count(const PixelImage& img, Rect box, Pred pred) {
        int n = 0;
        for (int y = int(box.y); y < int(box.y + box.h); ++y)
            for (int x = int(box.x); x < int(box.x + box.w); ++x) n += pred(at(img, float(x), float(y)));
        return n;
    }

    // A script in the test's folder that opens the video scene and plays the
    // Promo player from `url`.
    std::string video_script(const std::string& url) {
        const fs::path script = dir / "video.scn";
        std::ofstream(script) << "open \"" << kRender << "/content/scenes/video.json\"\n"
                              << "set Canvas/Promo VideoPlayer.url \"" << url << "\"\n"
                              << "set Canvas/Tall VideoPlayer.url \"content://promo/videos/missing.mp4\"\n"
                              << "call Canvas/Promo VideoPlayer.play\n"
                              << "call Canvas/Tall VideoPlayer.play\n";
        return script.string();
    }

    fs::path dir;
};

// The placeholder's dark rect (0.07, 0.07, 0.09).
constexpr Rgba8 kVideoDark{18, 18, 23, 255};

TEST_F(ShotTest, ImageFillShowsTheLeftPartOnly) {
    PixelImage img = shoot("", {"--scene", "1"});
    // Half: rect x 100..500 at y 600..700, fill 0.5 -> white to x = 300.
    EXPECT_EQ(at(img, 102, 650), kWhite);
    EXPECT_EQ(at(img, 297, 650), kWhite);
    EXPECT_EQ(at(img, 303, 650), kBlack);
    EXPECT_EQ(at(img, 490, 650), kBlack);
    // Quarter: white to x = 200.
    EXPECT_EQ(at(img, 197, 450), kWhite);
    EXPECT_EQ(at(img, 203, 450), kBlack);
    // Fill 0: nothing.
    EXPECT_EQ(count(img, {100, 200, 400, 100}, [](Rgba8 p) { return p == kWhite; }), 0);
}

TEST_F(ShotTest, SpriteIsDrawnAtItsWorldPositionThroughTheCamera) {
    PixelImage img = shoot("sprites.scn");
    // "Red" at world (2, 3): screen centre (616, 1024), 128 pixels across.
    EXPECT_EQ(at(img, 616, 1024), kRed);
    EXPECT_EQ(at(img, 616 - 62, 1024 - 62), kRed);
    EXPECT_EQ(at(img, 616 + 62, 1024 + 62), kRed);
    EXPECT_EQ(at(img, 616 + 70, 1024), kBlack);
    EXPECT_EQ(at(img, 616, 1024 - 70), kBlack);
    // A hidden sprite at (0, -3) leaves the background.
    EXPECT_EQ(at(img, 360, 256), kBlack);
}

TEST_F(ShotTest, LockedButtonIsGreyed) {
    PixelImage img = shoot("buttons.scn");
    EXPECT_EQ(at(img, 200, 850), kRed);  // interactable: its image as it is
    Rgba8 locked = at(img, 500, 850);
    EXPECT_EQ(locked.r, locked.g);
    EXPECT_EQ(locked.g, locked.b);
    EXPECT_GT(locked.r, 20);
    EXPECT_LT(locked.r, 120);
}

TEST_F(ShotTest, RopeIsDrawnInItsMaterialColour) {
    PixelImage img = shoot("rope.scn");
    // From world (-2, -2) to (2, 2), 0.2 wide (25.6 pixels): a lighter stripe
    // down the middle, the material on either side, an ink edge round it.
    const Rgba8 stripe{0x73, 0x73, 0xff, 0xff}, ink{0x2d, 0x2a, 0x3e, 0xff};
    for (float t : {-1.8f, -1.0f, 0.0f, 0.7f, 1.8f}) EXPECT_EQ(at(img, 360 + 128 * t, 640 + 128 * t), stripe) << t;
    // Across the rope from its middle, the colours come in that order.
    std::vector<Rgba8> across;
    for (int k = 0; k < 20; ++k) {
        const Rgba8 p = at(img, 360 + 128 + k, 640 + 128 - k);
        if (across.empty() || !(across.back() == p)) across.push_back(p);
    }
    EXPECT_EQ(across, (std::vector<Rgba8>{stripe, kBlue, ink, kBlack}));
    EXPECT_EQ(at(img, 360 + 128, 640 - 128), kBlack);
}

TEST_F(ShotTest, ParticleBurstShowsWhileUnderWayOnly) {
    // The test atlas's spark sprite is flat yellow; sparks fade as they fly.
    auto yellow = [](Rgba8 p) { return p.r > 150 && p.g > 150 && p.b < 100; };
    const Rect around{160, 0, 400, 400};  // the effect sits at world (0, -3.5): screen (360, 192)
    EXPECT_GT(count(shoot("burst.scn"), around, yellow), 50);
    EXPECT_EQ(count(shoot("burst.scn", {"--at", "2"}), around, yellow), 0);  // over by then
    EXPECT_EQ(count(shoot("rope.scn"), around, yellow), 0);                  // never played
}

// The test content's profile gives each kind of "Ad" card flat colours.
constexpr Rgba8 kGreen{0, 255, 0, 255}, kCyan{0, 255, 255, 255}, kMagenta{255, 0, 255, 255}, kYellow{255, 255, 0, 255};

TEST_F(ShotTest, BannerAndRectangleShowWhereTheirPositionsSay) {
    PixelImage img = shoot("ads_banner.scn");
    // The banner, 320 x 50 dp at two pixels a dp, sits on the bottom edge, centred.
    EXPECT_EQ(at(img, 60, 30), kGreen);
    EXPECT_EQ(at(img, 660, 30), kGreen);
    EXPECT_EQ(at(img, 41, 50), kMagenta);  // its frame
    EXPECT_EQ(at(img, 30, 50), kBlack);
    EXPECT_EQ(at(img, 360, 110), kBlack);
    // The rectangle, 300 x 250 dp, in the middle of the screen.
    EXPECT_EQ(at(img, 100, 420), kCyan);
    EXPECT_EQ(at(img, 620, 860), kCyan);
    EXPECT_EQ(at(img, 360, 380), kBlack);
    EXPECT_EQ(at(img, 40, 640), kBlack);
}

TEST_F(ShotTest, AFullScreenAdCoversTheGameWithItsCloseButton) {
    PixelImage img = shoot("ads_interstitial.scn");
    EXPECT_EQ(at(img, 100, 300), kBlue);   // the card
    EXPECT_EQ(at(img, 682, 1212), kYellow);  // the close button, top right, beside its cross
    // The banner under it shows through the dark cover.
    Rgba8 banner = at(img, 60, 30);
    EXPECT_EQ(banner.r, 0);
    EXPECT_GT(banner.g, 20);
    EXPECT_LT(banner.g, 80);
}

TEST_F(ShotTest, BadInputIsStatus2WithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"shot", "x.png"}, "shot needs --scene N"},
        {{"shot", "--scene", "0"}, "exactly one PNG file"},
        {{"shot", "x.png", "--scene", "0", "--at", "-1"}, "--at needs a number of seconds"},
        {{"shot", (dir / "x.png").string(), "--scene", "9", "--content", kRender + "/content"}, "build index 9"},
        {{"shot", "/no/such/dir/x.png", "--scene", "0", "--content", kRender + "/content"}, "cannot write"},
        {{"shot", (dir / "x.png").string(), "--script", "/no/such.scn", "--content", kRender + "/content"}, "no/such.scn"},
    };
    for (auto& c : cases) {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(run(c.args), 2) << c.message;
        ::testing::internal::GetCapturedStdout();
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(ShotTest, ShippedRopeLevelRenders) {
    std::string png = (dir / "level.png").string();
    ::testing::internal::CaptureStdout();
    int status = run({"shot", png, "--scene", "3", "--at", "0.5", "--content", WRAPLINE_SOURCE_DIR "/content",
                      "--data-dir", (dir / "data").string()});
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    auto img = load_image(png);
    ASSERT_TRUE(img);
    // Something besides the background is on it.
    std::set<uint32_t> colours;
    for (int y = 0; y < img->height; y += 7)
        for (int x = 0; x < img->width; x += 7) {
            Rgba8 p = img->at(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(ShotTest, APlayingVideoShowsTheFrameDueInItsRect) {
    // Promo's rect is 640 x 360 at (40, 700): the 320 x 180 clip at twice its size, to the pixel.
    const std::string clip = WRAPLINE_SOURCE_DIR "/content/promo/videos/sky_hopper.mp4";
    std::string error;
    auto source = AvVideoSource::open(clip, error);
    ASSERT_TRUE(source) << error;
    std::vector<VideoFrame> decoded(26);
    for (VideoFrame& f : decoded) ASSERT_TRUE(source->next(f, 640, 360));
    const std::string script = video_script(clip);

    for (auto [at_seconds, frame] : {std::pair{"0", 0}, std::pair{"1", 25}}) {
        PixelImage img = shoot(script, {"--at", at_seconds});
        const VideoFrame& want = decoded[size_t(frame)];
        int matching = 0, dark = 0, samples = 0, unlike_other = 0;
        for (int j = 5; j < 360; j += 23)
            for (int i = 5; i < 640; i += 29) {
                const uint8_t* p = want.rgba.data() + (size_t(j) * 640 + size_t(i)) * 4;
                const Rgba8 shown = img.at(40 + i, 220 + j);  // the rect's top row is pixel row 220
                matching += shown == Rgba8{p[0], p[1], p[2], 255};
                dark += shown == kVideoDark;
                const uint8_t* q = decoded[size_t(25 - frame)].rgba.data() + (size_t(j) * 640 + size_t(i)) * 4;
                unlike_other += shown != Rgba8{q[0], q[1], q[2], 255};
                ++samples;
            }
        EXPECT_EQ(matching, samples) << "--at " << at_seconds;
        EXPECT_LT(dark, samples / 10) << "--at " << at_seconds;
        EXPECT_GT(unlike_other, 0) << "frames 0 and 25 differ, and the one due was drawn";
        // Around the rect: the camera's black; the other player, on a missing file, its placeholder.
        EXPECT_EQ(at(img, 20, 880), kBlack);
        EXPECT_EQ(at(img, 170, 110), kVideoDark);
    }
}

TEST_F(ShotTest, AVideoThatCannotBeDecodedShowsThePlaceholder) {
    const fs::path garbage = dir / "garbage.mp4";
    std::ofstream(garbage, std::ios::binary) << std::string(5000, '\x42');
    PixelImage img = shoot(video_script(garbage.string()), {"--at", "0.5"});
    // The dark rect with a light play mark in its middle, for both players.
    EXPECT_EQ(at(img, 50, 710), kVideoDark);
    EXPECT_EQ(at(img, 670, 1050), kVideoDark);
    EXPECT_GT(at(img, 360, 880).r, 180);
    EXPECT_EQ(at(img, 170, 110), kVideoDark);
    EXPECT_GT(at(img, 360, 350).r, 180);
    EXPECT_EQ(count(img, {40, 700, 640, 360}, [](Rgba8 p) { return p != kVideoDark && p.r < 180; }), 0);
}

}  // namespace
}  // namespace wrapline
