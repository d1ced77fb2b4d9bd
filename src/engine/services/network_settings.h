#pragma once
// The limits of the game's requests, settings a player's or tester's
// configuration may change (app/game_settings.h): how long a request may take
// in all, how big a promotion video and the whole video cache may grow, and
// which certificate authorities a TLS peer is checked against.

#include <cstdint>
#include <string>

namespace wrapline {

struct NetworkSettings {
    // The whole of a request kept in memory (the promotion feed), from the ask.
    double request_timeout_seconds = 30;
    // A download's whole time; 0: scaled by the video cap (below).
    double download_timeout_seconds = 0;
    // A promotion video may be this big; a bigger one is dropped.
    std::uint64_t max_video_bytes = 64ull << 20;
    // The promotion video cache ("CustomAds/") as a whole.
    std::uint64_t max_cache_bytes = 256ull << 20;
    // A PEM file of certificate authorities to trust instead of the system's
    // (libcurl's CA bundle); empty: the system's.
    std::string ca_bundle;

    // The slowest a download may be on average: 256 KiB a second.
    static constexpr double kSlowestDownloadBytesPerSecond = 256 * 1024;
    // A download's time limit: as set, or the request's plus the time the
    // largest video takes at the slowest pace (30 s + 256 s for 64 MB).
    double download_seconds() const {
        if (download_timeout_seconds > 0) return download_timeout_seconds;
        return request_timeout_seconds + double(max_video_bytes) / kSlowestDownloadBytesPerSecond;
    }
};

}  // namespace wrapline
