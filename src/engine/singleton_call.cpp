/*
 * Finds a component through its class and field names, then an operation by name and argument
 * count, and calls it.
 */
#include "engine/singleton_call.h"

#include "engine/core/field_access.h"
#include "engine/runtime.h"

namespace wrapline {

SingletonCall call_on_singleton(const std::string& class_name, const std::string& field,
                                const std::string& operation, const OpArg& arg) {
    FoundSingleton found = find_singleton({class_name, field});
    if (found.status != SingletonLookup::Found) return SingletonCall::Absent;
    // The count picks the overload: an empty `arg` looks for the one taking 0 arguments, a filled
    // one for 1.
    const OperationInfo* op = found.component->type().operation(operation, arg ? 1 : 0);
    if (!op) return SingletonCall::NoOperation;
    op->call(*found.component, arg);
    return SingletonCall::Called;
}

bool call_instance_or_log(const std::string& class_name, const std::string& operation,
                          const std::string& skipped_line, const OpArg& arg) {
    // Absent and NoOperation end alike here, so a misspelled operation logs the same line as an
    // absent manager.
    if (call_on_singleton(class_name, "instance", operation, arg) == SingletonCall::Called) return true;
    Runtime::current().log().debug(skipped_line);
    return false;
}

}  // namespace wrapline
