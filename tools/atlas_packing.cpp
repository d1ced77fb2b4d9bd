/*
 * Places cells on shelves by walking an index list sorted by height, so the result keeps the
 * caller's order while placement runs from tallest to shortest. An oversized sprite is rejected
 * before any placement, leaving the height at zero.
 */
#include "atlas_packing.h"

#include <algorithm>
#include <numeric>

namespace wrapline::art {

Packing pack_shelves(const std::vector<Cell>& sizes, int width, int gap) {
    Packing out;
    out.width = width;
    out.cells = sizes;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].w > width) {
            out.error = "a sprite " + std::to_string(sizes[i].w) + " pixels wide does not fit an atlas " +
                        std::to_string(width) + " wide";
            return out;
        }
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        // `x` already includes the gap after the previous cell, but no gap is demanded at the
        // right edge. A fresh shelf fits any cell, thanks to the width check above.
        if (x + sizes[i].w > width) {
            x = 0;
            y += shelf + gap;
            shelf = 0;
        }
        out.cells[i].x = x;
        out.cells[i].y = y;
        x += sizes[i].w + gap;
        shelf = std::max(shelf, sizes[i].h);
    }
    // For example 54 becomes 57 / 4 * 4 = 56; an empty list gives 0.
    out.height = (y + shelf + 3) / 4 * 4;
    return out;
}

}  // namespace wrapline::art
