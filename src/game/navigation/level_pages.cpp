/*
 * Does the page arithmetic, treating a per_page below 1 as 1.
 */
#include "game/navigation/level_pages.h"

#include <algorithm>

namespace wrapline {

int LevelPages::count() const {
    const int size = std::max(per_page, 1);
    // Rounds up: 25 buttons at 24 per page give 48 / 24 = 2.
    return std::max(1, (buttons + size - 1) / size);
}

int LevelPages::page_of(int position) const { return clamp(position / std::max(per_page, 1)); }

int LevelPages::opening_page(int current) const { return current < 0 ? 0 : page_of(current); }

int LevelPages::clamp(int page) const { return std::clamp(page, 0, count() - 1); }

}  // namespace wrapline
