/*
 * Records the first start and its app id, ignores later starts, and warns, without refusing, when
 * the id is not shaped like a GUID.
 */
#include "platform/simulated_ads/simulated_push.h"

#include <cctype>

namespace wrapline {

bool looks_like_guid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash_place = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isxdigit is undefined for negative values, which char can
        // hold.
        if (dash_place ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

void SimulatedPushSdk::initialize(const std::string& app_id) {
    if (started_) {
        log_.debug("[push] start ignored: already started");
        return;
    }
    started_ = true;
    app_id_ = app_id;
    log_.debug("[push] started");
    if (!looks_like_guid(app_id)) log_.warning("[push] the app id is not a 36-character GUID");
}

}  // namespace wrapline
