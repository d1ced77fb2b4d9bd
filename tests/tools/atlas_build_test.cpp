/*
 * Checks the atlas builder in two ways: the committed atlases must match a fresh build from their
 * SVG sources, and small generated sprites must give exact rectangles, pixels and errors. Each
 * build writes to the fixture's scratch folder, so the committed files are only read. Layout is
 * compared through atlas.json and pictures through cairo, which loads atlas.png as premultiplied
 * pixels.
 */
#include "atlas_build.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "tools/art_fixture.h"

namespace wrapline::art {
namespace {

using nlohmann::json;

// A missing or malformed file makes the parser throw, which fails the test.
json read_json(const std::string& path) { return json::parse(std::ifstream(path)); }

// The atlas image, premultiplied, for pixel comparisons.
struct Image {
    // Cairo returns an error surface rather than null when the file can't be loaded, so the
    // destructor needs no check, but ok() must hold before at() is used.
    explicit Image(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Image() { cairo_surface_destroy(surface); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    const unsigned char* at(int x, int y) const {
        // Rows are stepped by cairo's stride, which may exceed the width times four because of
        // padding.
        return cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4;
    }
    cairo_surface_t* surface;
};

struct CommittedAtlas {
    const char* what;
    const char* art;      // the SVG sources
    const char* sprites;  // where the committed atlas is
    int width;
    double most_changed;  // share of a sprite's pixels allowed to differ noticeably
};

// Googletest finds this by argument lookup and prints the short name for the parameter instead of
// its raw bytes.
void PrintTo(const CommittedAtlas& c, std::ostream* os) { *os << c.what; }

class CommittedAtlasMatchesArt : public testing::ArtFolder, public ::testing::WithParamInterface<CommittedAtlas> {};

// Editing, adding or resizing an SVG without running scripts/make_assets.sh
// leaves the committed atlas stale: the game would show the old picture.
TEST_P(CommittedAtlasMatchesArt, RebuildingGivesTheCommittedAtlas) {
    const CommittedAtlas& c = GetParam();
    const std::string source = WRAPLINE_SOURCE_DIR;
    AtlasReport report = build_atlas(source + "/" + c.art, out(), c.width);
    ASSERT_TRUE(report.ok) << report.message;

    const std::string committed = source + "/" + c.sprites;
    const json want = read_json(committed + "/atlas.json"), got = read_json(out() + "/atlas.json");
    // Must be fatal: the pixel loop takes its rectangles from the committed JSON and applies them
    // to both images, which is valid only when the layouts are equal.
    ASSERT_EQ(got, want) << "run scripts/make_assets.sh and commit content/sprites";

    Image old_image(committed + "/atlas.png"), new_image(out() + "/atlas.png");
    ASSERT_TRUE(old_image.ok() && new_image.ok());
    for (const auto& [name, sprite] : want["sprites"].items()) {
        const int x0 = sprite["rect"][0], y0 = sprite["rect"][1], w = sprite["rect"][2], h = sprite["rect"][3];
        int changed = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                for (int k = 0; k < 4; ++k)
                    if (std::abs(int(old_image.at(x, y)[k]) - int(new_image.at(x, y)[k])) > 24) {
                        // A pixel counts once however many of its channels differ, hence the
                        // break. A difference of 24 in a channel is still accepted, and 25 is not.
                        ++changed;
                        break;
                    }
        // The allowance grows with the sprite: at 0.01 a 16 x 16 sprite may have 2.56, so two,
        // changed pixels. At 0.0 a single one fails.
        EXPECT_LE(changed, c.most_changed * w * h) << name << ": the committed picture is not what " << c.art << "/"
                                                   << name << ".svg draws";
    }
}

// The last argument names each case after its what field, so those must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Atlases, CommittedAtlasMatchesArt,
                         ::testing::Values(CommittedAtlas{"game", "content/art", "content/sprites", 2048, 0.01},
                                           CommittedAtlas{"flat_test", "tests/render/art",
                                                          "tests/render/content/sprites", 256, 0.0}),
                         [](const auto& info) { return std::string(info.param.what); });

using AtlasBuild = testing::ArtFolder;

TEST_F(AtlasBuild, WritesEachSpriteIntoItsOwnCellOnly) {
    // The red sprite draws a disc far past its edges: the cell clips it.
    write_art("red.svg", flat_svg(16, 16, "#ff0000", "", "<circle cx=\"8\" cy=\"8\" r=\"40\" fill=\"#ff0000\"/>"));
    // Half as tall as red, so the space beneath it must stay transparent, and given a size to be
    // carried into atlas.json.
    write_art("blue.svg", flat_svg(16, 8, "#0000ff", " atlas:size=\"0.5\""));
    AtlasReport report = build_atlas(art(), out(), 64);
    ASSERT_TRUE(report.ok) << report.message;

    const json atlas = read_json(out() + "/atlas.json");
    EXPECT_EQ(atlas["image"], "atlas.png");
    ASSERT_EQ(atlas["sprites"].size(), 2u);
    EXPECT_EQ(atlas["sprites"]["red"]["rect"], json({0, 0, 16, 16}));
    // Red covers x 0 to 15 and a gap of four pixels follows, so blue starts at 20.
    EXPECT_EQ(atlas["sprites"]["blue"]["rect"], json({20, 0, 16, 8}));
    EXPECT_DOUBLE_EQ(atlas["sprites"]["blue"]["size"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(atlas["sprites"]["red"]["size"].get<double>(), 1.0);

    Image image(out() + "/atlas.png");
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(cairo_image_surface_get_width(image.surface), 64);
    // The height follows the tallest sprite, while the width stays at the 64 requested.
    EXPECT_EQ(cairo_image_surface_get_height(image.surface), 16);
    auto argb = [&](int x, int y) {
        const unsigned char* p = image.at(x, y);  // cairo keeps B, G, R, A in memory
        // Packs the bytes as 0xAARRGGBB: opaque red is stored as 0, 0, 255, 255 and becomes
        // 0xffff0000.
        return unsigned(p[3]) << 24 | unsigned(p[2]) << 16 | unsigned(p[1]) << 8 | unsigned(p[0]);
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            unsigned want = 0;  // the gaps and the unused rest stay transparent
            if (x < 16) want = 0xffff0000;
            else if (x >= 20 && x < 36 && y < 8) want = 0xff0000ff;
            // Fatal, so a misplaced sprite reports its first wrong pixel instead of up to 1024 of
            // them.
            ASSERT_EQ(argb(x, y), want) << "pixel " << x << ", " << y;
        }
}

TEST_F(AtlasBuild, ABrokenSpriteLeavesTheOldAtlasAndNamesTheFile) {
    write_art("red.svg", flat_svg(16, 16, "#ff0000"));
    ASSERT_TRUE(build_atlas(art(), out(), 64).ok);
    // Kept as raw bytes, so the comparison after the failed build notices even a rewrite with
    // equal meaning.
    const std::string png = read(out() + "/atlas.png"), js = read(out() + "/atlas.json");

    // A second valid sprite ensures that an atlas written despite the broken file would differ
    // from the old one.
    write_art("blue.svg", flat_svg(16, 16, "#0000ff"));
    const std::string broken = write_art("hand.svg", "<svg width=\"16\" height=\"16\"><circle");
    AtlasReport report = build_atlas(art(), out(), 64);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.message.find(broken), std::string::npos) << report.message;
    EXPECT_EQ(read(out() + "/atlas.png"), png);
    EXPECT_EQ(read(out() + "/atlas.json"), js);
    // Also catches temporary files that a failed build might leave beside the two results.
    for (const auto& entry : std::filesystem::directory_iterator(out()))
        EXPECT_TRUE(entry.path().filename() == "atlas.png" || entry.path().filename() == "atlas.json")
            << "left behind: " << entry.path();
}

TEST_F(AtlasBuild, NoSpritesOrNoRoomIsAnError) {
    AtlasReport empty = build_atlas(art(), out(), 64);
    EXPECT_FALSE(empty.ok);
    EXPECT_NE(empty.message.find("no .svg files"), std::string::npos) << empty.message;

    // Twice the atlas width of 64, so it can't fit in any row.
    const std::string wide = write_art("logo.svg", flat_svg(128, 16, "#ffffff"));
    AtlasReport too_wide = build_atlas(art(), out(), 64);
    EXPECT_FALSE(too_wide.ok);
    EXPECT_NE(too_wide.message.find(wide), std::string::npos) << too_wide.message;
    // Checked after both failures: neither the empty folder nor the oversized sprite may produce
    // an image.
    EXPECT_FALSE(std::filesystem::exists(out() + "/atlas.png"));
}

}  // namespace
}  // namespace wrapline::art
