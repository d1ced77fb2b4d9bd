#pragma once
// Reaches a hub of the loading scene (the ad manager, the cross-promotion
// controller) through its `instance` field. A scene opened on its own has no
// hub; the caller's own debug line then says what was skipped.

#include <string>

#include "platform/field_value.h"

namespace wrapline {

// True when the hub took the call; otherwise `skipped_line` is logged.
bool call_hub_or_log(const std::string& hub_class, const std::string& operation, const std::string& skipped_line,
                     const OpArg& arg = {});

}  // namespace wrapline
