/*
 * Reduces the outcome of a call on the hub's "instance" to a bool: only `Called` is success, and
 * any other result logs the caller's `skipped_line`.
 */
#include "navigation/hub_call.h"

#include "platform/runtime.h"
#include "platform/singleton_call.h"

namespace wrapline {

bool call_hub_or_log(const std::string& hub_class, const std::string& operation, const std::string& skipped_line,
                     const OpArg& arg) {
    if (call_on_singleton(hub_class, "instance", operation, arg) == SingletonCall::Called) return true;
    Runtime::current().log().debug(skipped_line);
    return false;
}

}  // namespace wrapline
