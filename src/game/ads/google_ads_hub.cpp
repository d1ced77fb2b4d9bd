/*
 * Reaches the ad hub and the other ad managers by text name, without including their headers. The
 * lookup is repeated on each call, so no reference is kept that could outlive its object.
 */
#include "game/ads/google_ads_hub.h"

#include "engine/core/field_access.h"
#include "engine/runtime.h"
#include "engine/singleton_call.h"

namespace wrapline {

namespace {
const SingletonName kHub{"AdManager"};
}  // namespace

bool hub_switch_is(const std::string& field, std::initializer_list<const char*> values) {
    const std::optional<std::string> text = get_singleton_text(kHub, field);
    // Empty text is refused here as well, even if a caller lists "" among the values.
    if (!text || text->empty()) return false;  // null matches nothing
    for (const char* v : values)
        if (*text == v) return true;
    return false;
}

void hide_loading_overlay() {
    const std::optional<FieldValue> value = get_singleton_field(kHub, "OnLoadeAdsObject");
    // The field, an object id in it and the object itself can each be missing; the call then hides
    // nothing.
    const auto* id = value ? std::get_if<ObjectId>(&*value) : nullptr;
    if (GameObject* overlay = id ? resolve_object(*id) : nullptr) overlay->set_active(false);
}

void call_manager(const std::string& class_name, const std::string& singleton, const std::string& operation) {
    switch (call_on_singleton(class_name, singleton, operation)) {
        case SingletonCall::Called: return;
        case SingletonCall::Absent: runtime().log().debug(class_name + " is absent: " + operation + " skipped"); return;
        case SingletonCall::NoOperation: runtime().log().debug(class_name + " has no operation " + operation); return;
    }
}

}  // namespace wrapline
