#pragma once
// Calls an operation on the component a class's singleton field holds, by
// name, so a game folder can reach a manager of another folder without
// including it (AdManager.instance.ConfirmInter()). With an argument it
// calls the one-argument overload, without one the one taking none.

#include <string>

#include "engine/core/field_value.h"

namespace wrapline {

enum class SingletonCall {
    Called,
    Absent,  // no such class or field, or the instance is destroyed or gone
    NoOperation,
};

SingletonCall call_on_singleton(const std::string& class_name, const std::string& field,
                                const std::string& operation, const OpArg& arg = {});

// The same on the class's `instance`; when it did not take the call (a scene
// opened without the manager that would answer), writes `skipped_line` as a
// debug line. True when the call was made.
bool call_instance_or_log(const std::string& class_name, const std::string& operation,
                          const std::string& skipped_line, const OpArg& arg = {});

}  // namespace wrapline
