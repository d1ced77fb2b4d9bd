#pragma once
// The plugin's answer to a yes-or-no question (is the VPN connected):
// `success(flag)` answers the flag, `failure(error)` false.

#include "game/startup/java_callback_proxy.h"

namespace wrapline {

class CallBackJavaProxy : public JavaCallbackProxy<bool> {
public:
    using JavaCallbackProxy::JavaCallbackProxy;
};

}  // namespace wrapline
