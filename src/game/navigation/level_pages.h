#pragma once
// How the level menu's buttons split into pages: position p of the button
// list is on page p / per_page, counted from 0; an empty list still has one
// page.

namespace wrapline {

struct LevelPages {
    int buttons = 0;
    int per_page = 24;

    int count() const;
    int page_of(int position) const;
    // The page that holds the furthest level started (`current`, a list
    // position): the first page when nothing is started, the last when every
    // level is passed.
    int opening_page(int current) const;
    int clamp(int page) const;
};

}  // namespace wrapline
