/*
 * Checks SvgSprite::load from both sides, using small SVG files that each test writes into the
 * fixture's art folder. Good files must yield the name, pixel size and world size; bad ones must
 * yield no sprite and a message containing the expected fragment. Both tests walk a table, with
 * SCOPED_TRACE naming the row that failed.
 */
#include "svg_sprite.h"

#include <gtest/gtest.h>

#include "tools/art_fixture.h"

namespace wrapline::art {
namespace {

using SvgSpriteLoad = testing::ArtFolder;

struct GoodCase {
    const char* what;
    std::string root;  // extra attributes of the svg element
    double size;
};

TEST_F(SvgSpriteLoad, NameCellAndWorldSizeComeFromTheFile) {
    const GoodCase cases[] = {
        {"given size", " atlas:size=\"0.9\"", 0.9},
        {"no size is one unit", "", 1.0},
        {"whole number", " atlas:size=\"2\"", 2.0},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row overwrites the same file, since the expected name is the file name without its
        // extension. Unequal sides, 96 by 192, expose a swapped width and height.
        const std::string path = write_art("pink_ball.svg", flat_svg(96, 192, "#ff00ff", c.root));
        std::string error;
        auto sprite = SvgSprite::load(path, error);
        // Has to be an ASSERT: the lines below dereference the sprite.
        ASSERT_TRUE(sprite) << error;
        EXPECT_EQ(sprite->name(), "pink_ball");
        EXPECT_EQ(sprite->width(), 96);
        EXPECT_EQ(sprite->height(), 192);
        EXPECT_DOUBLE_EQ(sprite->world_size(), c.size);
    }
}

struct BadCase {
    const char* what;
    std::string text;
    const char* says;  // part of the message
};

TEST_F(SvgSpriteLoad, ABrokenFileIsRefusedWithAReason) {
    const BadCase cases[] = {
        {"not XML", "<svg width=\"64\" height=\"64\"><rect", ""},
        {"empty", "", ""},
        {"no pixel size", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>",
         "width and a height in pixels"},
        {"fractional pixels", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"63.5\" height=\"64\"><rect width=\"9\" height=\"9\"/></svg>",
         "whole pixels"},
        {"size not a number", flat_svg(64, 64, "#ff0000", " atlas:size=\"big\""), "not a positive number"},
        {"size not positive", flat_svg(64, 64, "#ff0000", " atlas:size=\"-1\""), "not a positive number"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write_art("broken.svg", c.text);
        // Declared inside the loop so that a message left by one row cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(SvgSprite::load(path, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // A path this test never writes, to cover a file that cannot be opened as well as one that
    // cannot be understood.
    std::string error;
    EXPECT_FALSE(SvgSprite::load(art() + "/missing.svg", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace wrapline::art
