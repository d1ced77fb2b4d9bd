#pragma once
// The push-notification SDK, simulated: started once with the app's
// identifier at the push service; a second start is ignored, and says so.

#include <string>

#include "engine/core/log.h"
#include "engine/sdk/push_sdk.h"

namespace wrapline {

class SimulatedPushSdk : public PushSdk {
public:
    explicit SimulatedPushSdk(Log& log) : log_(log) {}

    void initialize(const std::string& app_id) override;

    bool started() const { return started_; }
    const std::string& app_id() const { return app_id_; }

private:
    Log& log_;
    bool started_ = false;
    std::string app_id_;
};

// Whether the text has the shape of a GUID: 8-4-4-4-12 hexadecimal digits.
bool looks_like_guid(const std::string& text);

}  // namespace wrapline
