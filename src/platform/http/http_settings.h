#pragma once
// The limits of the HTTP client: how long it waits for a server, how slow a
// transfer may get, and how big a body kept in memory may be. Tests shorten
// them.

#include <cstddef>

namespace wrapline {

struct HttpSettings {
    double connect_timeout_seconds = 10;
    // A transfer moving fewer than `low_speed_bytes` a second for
    // `low_speed_seconds` (whole seconds) is given up: a dead server never
    // holds a routine for ever, a slow video still comes.
    long low_speed_bytes = 1;
    long low_speed_seconds = 30;
    // The whole request, counted from the ask; 0 for no limit.
    double total_timeout_seconds = 0;
    // A body kept in memory may be this big; a download has no limit.
    std::size_t max_body_bytes = 16 * 1024 * 1024;
    // Transfers at the same time.
    int workers = 2;
};

}  // namespace wrapline
