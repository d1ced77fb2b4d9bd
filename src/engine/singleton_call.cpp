#include "engine/singleton_call.h"

#include "engine/runtime.h"

namespace wrapline {

SingletonCall call_on_singleton(const std::string& class_name, const std::string& field,
                                const std::string& operation, const OpArg& arg) {
    Runtime& rt = Runtime::current();
    const TypeInfo* type = rt.types().find(class_name);
    const StaticFieldInfo* singleton = type ? type->static_field(field) : nullptr;
    if (!singleton) return SingletonCall::Absent;
    FieldValue value = singleton->get();
    auto* id = std::get_if<ComponentId>(&value);
    Component* instance = id ? rt.world().component(*id) : nullptr;
    if (!instance) return SingletonCall::Absent;
    const OperationInfo* op = instance->type().operation(operation);
    if (!op) return SingletonCall::NoOperation;
    op->call(*instance, arg);
    return SingletonCall::Called;
}

bool call_instance_or_log(const std::string& class_name, const std::string& operation,
                          const std::string& skipped_line, const OpArg& arg) {
    if (call_on_singleton(class_name, "instance", operation, arg) == SingletonCall::Called) return true;
    Runtime::current().log().debug(skipped_line);
    return false;
}

}  // namespace wrapline
