#pragma once
// The limits of the HTTP client: how long it waits for a server, how slow a
// transfer may get, and how big a body kept in memory may be. Tests shorten
// them.

#include <cstddef>
#include <string>

#include "engine/services/network_settings.h"

namespace wrapline {

struct HttpSettings {
    double connect_timeout_seconds = 10;
    // A transfer moving fewer than `low_speed_bytes` a second for
    // `low_speed_seconds` (whole seconds) is given up: a dead server never
    // holds a routine for ever, a slow video still comes.
    long low_speed_bytes = 1;
    long low_speed_seconds = 30;
    // The whole request, counted from the ask; 0 for no limit. A server that
    // trickles a byte a second never holds a request longer.
    double total_timeout_seconds = 30;
    // The same for a download, which may be a big video.
    double download_timeout_seconds = 30 + 256;
    // A body kept in memory may be this big.
    std::size_t max_body_bytes = 16 * 1024 * 1024;
    // A download may be this big (0: no limit); the asker may ask for less.
    std::size_t max_download_bytes = 64 * 1024 * 1024;
    // libcurl's CA bundle (CURLOPT_CAINFO); empty: the system's.
    std::string ca_bundle;
    // Transfers at the same time.
    int workers = 2;

    // The game's settings over these defaults.
    static HttpSettings from(const NetworkSettings& network) {
        HttpSettings s;
        s.total_timeout_seconds = network.request_timeout_seconds;
        s.download_timeout_seconds = network.download_seconds();
        s.max_download_bytes = std::size_t(network.max_video_bytes);
        s.ca_bundle = network.ca_bundle;
        return s;
    }
};

}  // namespace wrapline
