/*
 * Lets code reach a manager singleton by class and field name, without including its class.
 * field_of finds the instance and the field for flag and set_text, while the two calls hand the
 * operation's name to the engine's singleton helpers.
 */
#include "ads/manager_links.h"

#include "engine/runtime.h"
#include "engine/singleton_call.h"

namespace wrapline::manager_links {

namespace {

// A non-null result means `instance` is non-null too, so callers test only the result before they
// dereference the instance.
const FieldInfo* field_of(const std::string& manager, const std::string& field, Component*& instance) {
    instance = singleton_component(manager, "instance");
    return instance ? instance->type().field(field) : nullptr;
}

}  // namespace

// Reads false when the manager or the field is missing, or when the field holds something other
// than a bool.
bool flag(const std::string& manager, const std::string& field) {
    Component* instance = nullptr;
    const FieldInfo* f = field_of(manager, field, instance);
    if (!f) return false;
    FieldValue value = f->get(*instance);
    auto* on = std::get_if<bool>(&value);
    return on && *on;
}

void set_text(const std::string& manager, const std::string& field, const std::string& value) {
    Component* instance = nullptr;
    const FieldInfo* f = field_of(manager, field, instance);
    if (!f) {
        runtime().log().debug(manager + " is absent: " + field + " not set");
        return;
    }
    f->set(*instance, value);
}

void call(const std::string& manager, const std::string& operation) {
    call_instance_or_log(manager, operation, manager + " is absent: " + operation + " skipped");
}

void skip_level() {
    if (call_on_singleton("Scence_Loader", "Instash", "RewadSkipLevel") != SingletonCall::Called)
        runtime().log().debug("Scence_Loader is absent: RewadSkipLevel skipped");
}

}  // namespace wrapline::manager_links
