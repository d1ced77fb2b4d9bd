#pragma once
// The plugin's answer to a request for a list of texts (the remote
// configuration): `success(list)` answers the list as Java made it,
// `failure(error)` an empty list.

#include <string>
#include <vector>

#include "game/startup/java_callback_proxy.h"

namespace wrapline {

class CallBackJavaResponseProxy : public JavaCallbackProxy<std::vector<std::string>> {
public:
    using JavaCallbackProxy::JavaCallbackProxy;
};

}  // namespace wrapline
