// The SDL back end, drawn with the software renderer into a surface and
// checked pixel by pixel.
#include "platform/sdl/render_sdl_offscreen.h"

#include <gtest/gtest.h>

#include "platform/sdl/render_sdl.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace wrapline {
namespace {

// Draws through the Renderer interface onto an offscreen canvas and reads single pixels back. A
// frame runs from begin_frame() to end_frame(), and the tests take pixels() after it. Logical
// coordinates have y going up while image rows go down, so most tests read through at(), which
// flips them: y 201 is row 1078. The tests on RenderSdlTest start inside a cleared black frame;
// the others make a canvas of their own because they need another size, file or atlas.
const std::string kContent = WRAPLINE_SOURCE_DIR "/tests/render/content";

Rect atlas_rect(const std::string& name) {
    std::ifstream in(kContent + "/sprites/atlas.json");
    // auto copies the value out of the temporary document, where a reference would dangle after
    // this line. For an unknown name the entries are null and get<float>() throws, which fails the
    // test.
    auto r = nlohmann::json::parse(in)["sprites"][name]["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Starts at the lower left and goes round anticlockwise: {100, 100, 200, 100} gives (100,100),
// (300,100), (300,200), (100,200).
std::array<Vec2, 4> corners(Rect r) {
    return {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}};
}

// The pixel at a logical point (y up) of a full-size 720 x 1280 canvas.
Rgba8 at(const PixelImage& img, float x, float y) { return img.at(int(x), int(1279 - y)); }

constexpr Rgba8 kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255},
    kGreen{0, 255, 0, 255};

class RenderSdlTest : public ::testing::Test {
protected:
    OffscreenCanvas canvas{kContent + "/sprites/atlas.png", nullptr};
    // Bound to the canvas, which therefore has to be declared first.
    Renderer& r = canvas.renderer();
    void SetUp() override {
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        // Opens the frame for the test, which then only draws and calls end_frame().
        r.begin_frame();
        r.clear({0, 0, 0, 1});
    }
};

TEST_F(RenderSdlTest, RectsAndClipUseLogicalPixelsWithYUp) {
    r.fill_rect({100, 200, 50, 40}, {1, 0, 0, 1});
    // Lets through x below 360. The blue rectangle spans 300 to 500, so 350 is drawn and 370 stays
    // black.
    r.set_clip(Rect{0, 0, 360, 1280});
    r.fill_rect({300, 600, 200, 10}, {0, 0, 1, 1});
    r.set_clip(std::nullopt);
    r.end_frame();
    PixelImage img = canvas.pixels();
    // The red rectangle covers x 100 to 150 and y 200 to 240; the points lie one or two pixels to
    // either side of its edges.
    EXPECT_EQ(at(img, 101, 201), kRed);
    EXPECT_EQ(at(img, 149, 239), kRed);
    EXPECT_EQ(at(img, 151, 220), kBlack);
    EXPECT_EQ(at(img, 120, 241), kBlack);
    EXPECT_EQ(at(img, 350, 605), kBlue);
    EXPECT_EQ(at(img, 370, 605), kBlack);  // clipped away
}

TEST_F(RenderSdlTest, SpritesComeFromTheAtlasTintedAndGreyed) {
    SpriteQuad split;
    split.source = atlas_rect("split");
    split.corners = corners({100, 100, 200, 100});
    r.draw_sprite(split);

    SpriteQuad tinted;
    tinted.source = atlas_rect("white");
    tinted.corners = corners({400, 100, 100, 100});
    // The tint multiplies the white source, which leaves pure green.
    tinted.tint = {0, 1, 0, 1};
    r.draw_sprite(tinted);

    SpriteQuad grey;
    grey.source = atlas_rect("red");
    grey.corners = corners({100, 400, 100, 100});
    grey.grey = true;
    r.draw_sprite(grey);

    // Has no source, which draws the placeholder pattern instead of nothing.
    SpriteQuad missing;
    missing.corners = corners({400, 400, 100, 100});
    r.draw_sprite(missing);
    r.end_frame();

    PixelImage img = canvas.pixels();
    // The sprite is drawn from x 100 to 300, so its colours meet at 200.
    EXPECT_EQ(at(img, 120, 150), kRed);   // the source's left half on the left
    EXPECT_EQ(at(img, 280, 150), kBlue);
    EXPECT_EQ(at(img, 450, 150), kGreen);
    Rgba8 g = at(img, 150, 450);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // Red weighs 0.299 in the luminance: 0.299 * 255 is about 76.
    EXPECT_NEAR(g.r, 76, 3);  // red's luminance
    int magenta = 0;
    // Steps of 5 over 100 x 100 give 400 samples. An even checker puts about 200 of them on
    // magenta, and the bounds below leave room for where the samples fall.
    for (int y = 400; y < 500; y += 5)
        for (int x = 400; x < 500; x += 5) magenta += at(img, float(x), float(y)) == Rgba8{255, 0, 255, 255};
    EXPECT_GT(magenta, 100);
    EXPECT_LT(magenta, 300);  // a checker, not a solid block
}

TEST_F(RenderSdlTest, PolylineIsThickAndRound) {
    // A width of 20 reaches 10 to each side, so the lower stretch covers y 90 to 110: 108 is lit,
    // 113 is not.
    r.draw_polyline({{100, 100}, {600, 100}, {600, 900}}, 20, {0, 0, 1, 1});
    r.end_frame();
    PixelImage img = canvas.pixels();
    EXPECT_EQ(at(img, 350, 100), kBlue);
    EXPECT_EQ(at(img, 350, 108), kBlue);
    EXPECT_EQ(at(img, 350, 113), kBlack);
    EXPECT_EQ(at(img, 600, 500), kBlue);
    // Lies 6 right of and 6 below the corner, about 8.5 away and so within the radius of 10. A
    // flat bevel from (600, 90) to (610, 100) would leave it black.
    EXPECT_EQ(at(img, 606, 94), kBlue);  // the round join outside the corner
    // The cap reaches 10 beyond the start at x 100: 92 is inside it, 85 is not.
    EXPECT_EQ(at(img, 92, 100), kBlue);  // the round cap
    EXPECT_EQ(at(img, 85, 100), kBlack);
}

TEST_F(RenderSdlTest, TextDrawsInsideItsRectangle) {
    r.draw_text("Wrapline", {100, 600, 520, 100}, 60, {1, 1, 1, 1}, TextAlign::Center);
    r.end_frame();
    PixelImage img = canvas.pixels();
    int inside = 0, outside = 0;
    // Scans 40 rows beyond the rectangle on both sides and the full width, so text that spills
    // over is counted as outside.
    for (int y = 560; y < 740; ++y)
        for (int x = 0; x < 720; ++x) {
            // Half brightness and less is ignored, so the faint rims of smoothed glyphs don't
            // count.
            bool lit = at(img, float(x), float(y)).r > 128;
            bool in = x >= 100 && x < 620 && y >= 600 && y < 700;
            (in ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderSdlTest, RgbaImagesFillTheirRectAndAreSentOnlyWhenNew) {
    // The upload count belongs to the SDL renderer and not to the interface. The cast to a
    // reference throws if the canvas uses another one.
    const SdlImageTextures& textures = dynamic_cast<SdlRenderer&>(r).images();
    // 2 x 2, rows from the top: red, green over blue, white.
    std::vector<uint8_t> px{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Points into px without a copy of its own, so writing to px below changes what the image
    // shows. The last number is the serial.
    RgbaImage image{px.data(), 2, 2, 7, 1};
    r.draw_rgba(image, {100, 200, 200, 100});
    r.end_frame();
    PixelImage img = canvas.pixels();
    // Each source pixel covers 100 x 50. The samples sit 2 or 3 pixels in from the outer corners,
    // far from where colours could blend.
    EXPECT_EQ(at(img, 102, 297), kRed);  // top left
    EXPECT_EQ(at(img, 297, 297), kGreen);
    EXPECT_EQ(at(img, 102, 202), kBlue);
    EXPECT_EQ(at(img, 297, 202), kWhite);
    EXPECT_EQ(at(img, 97, 250), kBlack);
    EXPECT_EQ(at(img, 200, 303), kBlack);
    EXPECT_EQ(textures.uploads(), 1u);

    // The same serial again: the texture as it was, even if the bytes changed.
    px[0] = 0;
    r.begin_frame();
    r.draw_rgba(image, {100, 200, 200, 100});
    r.end_frame();
    EXPECT_EQ(textures.uploads(), 1u);
    // Byte 0 is the red part of the top left pixel, so red here proves that the old texture was
    // drawn.
    EXPECT_EQ(at(canvas.pixels(), 102, 297), kRed);
    // A new serial sends the new pixels.
    image.serial = 2;
    r.begin_frame();
    r.draw_rgba(image, {100, 200, 200, 100});
    r.end_frame();
    EXPECT_EQ(textures.uploads(), 2u);
    // With its red part now 0, the top left pixel is opaque black.
    EXPECT_EQ(at(canvas.pixels(), 102, 297), kBlack);
    // The new pixels went into the same source's place; no second texture was added.
    EXPECT_EQ(textures.size(), 1u);
    // A frame without the source frees its texture.
    r.begin_frame();
    r.end_frame();
    // Being unused for one whole frame is enough for the texture to go.
    EXPECT_EQ(textures.size(), 0u);
}

TEST(RenderSdl, LetterboxKeepsTheScreenInsideBars) {
    // A square output of 720 x 720, so the tall screen is scaled by 720 / 1280 = 0.5625.
    OffscreenCanvas wide(kContent + "/sprites/atlas.png", nullptr, 720, 720);
    ASSERT_TRUE(wide.ok());
    Renderer& r = wide.renderer();
    r.begin_frame();
    r.clear({1, 1, 1, 1});
    r.fill_rect({-1000, -1000, 5000, 5000}, {1, 0, 0, 1});  // never past the screen
    r.end_frame();
    PixelImage img = wide.pixels();
    // 720 x 1280 at 0.5625 is 405 wide: bars of 157.5 on each side.
    EXPECT_EQ(img.at(100, 360), kBlack);
    // The bars stay black although the frame was cleared to white and the rectangle reaches far
    // past the screen.
    EXPECT_EQ(img.at(620, 360), kBlack);
    EXPECT_EQ(img.at(360, 360), kRed);
    // The screen starts at x 157.5, so 160 is just inside its left edge. Here the image is read
    // directly, with rows from the top.
    EXPECT_EQ(img.at(160, 10), kRed);
}

TEST(RenderSdl, SavedPngReadsBack) {
    OffscreenCanvas c(kContent + "/sprites/atlas.png", nullptr, 720, 1280);
    c.renderer().begin_frame();
    c.renderer().clear({0, 0, 1, 1});
    c.renderer().end_frame();
    auto path = std::filesystem::temp_directory_path() / ("wrapline-render-" + std::to_string(::getpid()) + ".png");
    // An empty text means that the file was saved.
    ASSERT_EQ(c.save_png(path.string()), "");
    auto img = load_image(path.string());
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 720);
    EXPECT_EQ(img->height, 1280);
    EXPECT_EQ(img->at(5, 5), kBlue);
    std::string error;
    EXPECT_FALSE(load_image("/no/such/file.png", &error));
    // The error names the path that could not be read.
    EXPECT_NE(error.find("/no/such/file.png"), std::string::npos);
    EXPECT_NE(c.save_png("/no/such/dir/x.png"), "");
}

TEST(RenderSdl, MissingAtlasDrawsPlaceholders) {
    OffscreenCanvas c("/no/such/atlas.png", nullptr);
    // A missing atlas doesn't stop the canvas from being made.
    ASSERT_TRUE(c.ok());
    Renderer& r = c.renderer();
    r.begin_frame();
    r.clear({0, 0, 0, 1});
    SpriteQuad q;
    // This sprite does have a source, so the placeholder comes from the missing atlas and not from
    // a missing rectangle.
    q.source = Rect{0, 0, 64, 64};
    q.corners = corners({100, 100, 100, 100});
    r.draw_sprite(q);
    r.end_frame();
    int magenta = 0;
    PixelImage img = c.pixels();
    // Steps of 4 give 25 x 25 = 625 samples; more than 50 magenta ones are enough to tell the
    // placeholder from an empty area.
    for (int y = 100; y < 200; y += 4)
        for (int x = 100; x < 200; x += 4) magenta += at(img, float(x), float(y)) == Rgba8{255, 0, 255, 255};
    EXPECT_GT(magenta, 50);
}

}  // namespace
}  // namespace wrapline
