#pragma once
// Shelf packing of sprite cells into an atlas of a fixed width.

#include <string>
#include <vector>

namespace wrapline::art {

struct Cell {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Packing {
    std::vector<Cell> cells;  // in the order of the sizes given
    int width = 0, height = 0;
    std::string error;  // set when a sprite cannot fit
};

// Tallest first (ties keep their order), left to right in rows, with `gap`
// empty pixels between cells so linear filtering never bleeds; the height is
// rounded up to a multiple of four.
Packing pack_shelves(const std::vector<Cell>& sizes, int width, int gap = 4);

}  // namespace wrapline::art
