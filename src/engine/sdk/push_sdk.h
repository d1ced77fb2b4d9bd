#pragma once
// The push-notification SDK: started once with the app's identifier at the
// push service; a second start is ignored.

#include <string>

namespace wrapline {

class PushSdk {
public:
    virtual ~PushSdk() = default;
    virtual void initialize(const std::string& app_id) = 0;
};

}  // namespace wrapline
