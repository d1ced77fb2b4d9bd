/*
 * Exercises pack_shelves, first by the properties a layout must have and then by exact positions.
 * The parameterised test runs over several size lists and compares each pair of cells, so it
 * accepts any arrangement that keeps the gap, the bounds and the sizes. The layout tests pin down
 * what those properties leave open: the order of placement, the rounding of the height and the
 * message for a sprite that cannot fit.
 */
#include "atlas_packing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace wrapline::art {
namespace {

struct PackCase {
    const char* what;
    std::vector<Cell> sizes;
    int width;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so a failure shows the
// case's label rather than raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.what; }

class ShelfPacking : public ::testing::TestWithParam<PackCase> {};

// Cells stay inside the atlas and apart by the gap, so filtering one never
// samples another.
TEST_P(ShelfPacking, CellsFitApartAndKeepTheirSizes) {
    const PackCase& c = GetParam();
    const int gap = 4;
    Packing p = pack_shelves(c.sizes, c.width, gap);
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.cells.size(), c.sizes.size());
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height % 4, 0);
    for (size_t i = 0; i < p.cells.size(); ++i) {
        const Cell& a = p.cells[i];
        EXPECT_EQ(a.w, c.sizes[i].w);
        EXPECT_EQ(a.h, c.sizes[i].h);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, p.width) << "cell " << i;
        EXPECT_LE(a.y + a.h, p.height) << "cell " << i;
        for (size_t j = i + 1; j < p.cells.size(); ++j) {
            const Cell& b = p.cells[j];
            // Two rectangles are apart when one side clears the other by the gap on either axis.
            // With a cell ending at 60, a neighbour starting at 64 passes and one at 63 fails,
            // unless they are apart vertically.
            const bool apart = a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y ||
                               b.y + b.h + gap <= a.y;
            EXPECT_TRUE(apart) << "cells " << i << " and " << j << " are closer than the gap";
        }
    }
}

// "exactly_one_row" needs 60 + 4 + 60 + 4 + 60 = 188 pixels, so it fails if the gap after the last
// cell is counted. The labels become test names, hence the underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sets, ShelfPacking,
    ::testing::Values(PackCase{"one", {{0, 0, 64, 64}}, 64},
                      PackCase{"exactly_one_row", {{0, 0, 60, 10}, {0, 0, 60, 20}, {0, 0, 60, 30}}, 188},
                      PackCase{"wraps_rows", {{0, 0, 100, 40}, {0, 0, 100, 80}, {0, 0, 100, 20}, {0, 0, 100, 60}}, 256},
                      PackCase{"mixed", {{0, 0, 512, 128}, {0, 0, 64, 320}, {0, 0, 192, 192}, {0, 0, 360, 640},
                                         {0, 0, 128, 128}, {0, 0, 96, 192}, {0, 0, 512, 256}, {0, 0, 256, 112}},
                               1024}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ShelfPackingLayout, TallestFirstThenLeftToRight) {
    Packing p = pack_shelves({{0, 0, 50, 10}, {0, 0, 50, 30}, {0, 0, 50, 30}, {0, 0, 50, 20}}, 110);
    ASSERT_TRUE(p.error.empty());
    // The two tallest fill the first row in their given order; the rest follow.
    EXPECT_EQ(p.cells[1].x, 0);
    EXPECT_EQ(p.cells[1].y, 0);
    EXPECT_EQ(p.cells[2].x, 54);
    EXPECT_EQ(p.cells[2].y, 0);
    EXPECT_EQ(p.cells[3].y, 34);
    EXPECT_EQ(p.cells[0].y, 34);
    EXPECT_EQ(p.cells[0].x, 54);
    EXPECT_EQ(p.height, 56);  // 34 + 20, rounded up to a multiple of four
}

TEST(ShelfPackingLayout, ASpriteWiderThanTheAtlasIsAnError) {
    Packing p = pack_shelves({{0, 0, 64, 64}, {0, 0, 300, 10}}, 256);
    EXPECT_NE(p.error.find("300 pixels wide"), std::string::npos) << p.error;
}

}  // namespace
}  // namespace wrapline::art
