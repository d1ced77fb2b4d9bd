/*
 * Each helper finds its singleton by name anew on every call and keeps no reference, so a manager
 * that comes or goes between calls is seen as it then is.
 */
#include "game/ads/manager_links.h"

#include "engine/core/field_access.h"
#include "engine/runtime.h"
#include "engine/singleton_call.h"

namespace wrapline::manager_links {

// Absence is expected (a run without that manager), so the look-up is quiet
// and the caller says what it skipped.
bool flag(const std::string& manager, const std::string& field) {
    FoundSingleton found = find_singleton({manager});
    if (!found.component) return false;
    std::optional<FieldValue> value = get_field(*found.component, field);
    // A missing field, or one that holds something other than a bool, reads as false, just like an
    // absent manager.
    auto* on = value ? std::get_if<bool>(&*value) : nullptr;
    return on && *on;
}

void set_text(const std::string& manager, const std::string& field, const std::string& value) {
    FoundSingleton found = find_singleton({manager});
    if (!found.component) {
        runtime().log().debug(manager + " is absent: " + field + " not set");
        return;
    }
    set_field(*found.component, field, value);
}

void call(const std::string& manager, const std::string& operation) {
    call_instance_or_log(manager, operation, manager + " is absent: " + operation + " skipped");
}

void skip_level() {
    // Any result but Called ends in this debug line.
    if (call_on_singleton("Scence_Loader", "Instash", "RewadSkipLevel") != SingletonCall::Called)
        runtime().log().debug("Scence_Loader is absent: RewadSkipLevel skipped");
}

}  // namespace wrapline::manager_links
