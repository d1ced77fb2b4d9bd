#pragma once
// The store keys the promotion keeps between runs.

#include <string>

namespace wrapline {

struct CrossPromStaticData {
    // The name of the last game the feed handed over, per app version.
    static std::string PLAYER_PREFS_VALUE();
    // When the last video refresh began, as utc_text.
    static constexpr const char* PLAYER_RREFS_UPDATE_VALUE = "CrossPromLastUpdate";
    // 1 when the last download of the latest refresh succeeded.
    static constexpr const char* PLAYER_PREFS_UPDATE_STATUS_VALUE = "CrossPromLastUpdateStatus";
};

}  // namespace wrapline
