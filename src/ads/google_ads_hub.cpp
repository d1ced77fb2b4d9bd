/*
 * Reads fields of the AdManager singleton by name and calls operations on singletons named by the
 * caller, through the type registry's reflection data. hub_field looks the instance up afresh on
 * each call, so no component pointer is kept between calls. A missing hub or field comes back as
 * monostate, which hub_switch_is takes as no match and hide_loading_overlay as nothing to hide.
 */
#include "ads/google_ads_hub.h"

#include "engine/runtime.h"
#include "engine/singleton_call.h"

namespace wrapline {

namespace {

constexpr const char* kHub = "AdManager";

// The hub's field `field`, or monostate with a line saying what was missing.
FieldValue hub_field(const std::string& field) {
    Runtime& rt = runtime();
    const TypeInfo* type = rt.types().find(kHub);
    const StaticFieldInfo* singleton = type ? type->static_field("instance") : nullptr;
    const FieldValue held = singleton ? singleton->get() : FieldValue{};
    // get_if gives null for monostate, so an unregistered type, a missing static field and an
    // unset instance all end in the one absent branch below.
    const auto* id = std::get_if<ComponentId>(&held);
    const Component* hub = id ? resolve_component(*id) : nullptr;
    // A hub already queued for destruction counts as absent, even though its id still resolves.
    if (!hub || hub->is_destroy_pending()) {
        rt.log().debug(std::string(kHub) + " is absent: " + field + " reads null");
        return {};
    }
    const FieldInfo* info = hub->type().field(field);
    if (!info) {
        rt.log().debug(std::string(kHub) + " has no field " + field);
        return {};
    }
    return info->get(*hub);
}

}  // namespace

bool hub_switch_is(const std::string& field, std::initializer_list<const char*> values) {
    const FieldValue value = hub_field(field);
    const auto* text = std::get_if<std::string>(&value);
    if (!text || text->empty()) return false;  // null matches nothing
    for (const char* v : values)
        if (*text == v) return true;
    return false;
}

void hide_loading_overlay() {
    const FieldValue value = hub_field("OnLoadeAdsObject");
    const auto* id = std::get_if<ObjectId>(&value);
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
