/*
 * Runs a click in two passes, first the scene's bindings and then the listeners added in code. A
 * binding is resolved by name at the moment of the click, so its target may have come or gone
 * since the scene was loaded. A binding that fails is logged and skipped over, and the click still
 * counts as done.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/context.h"

namespace wrapline {

Button::ListenerId Button::add_listener(std::function<void()> listener) {
    ListenerId id = next_id_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::remove_listener(ListenerId id) {
    // An id that is unknown or already removed matches nothing, so removing twice is harmless.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

bool Button::click() {
    if (!interactable || !is_active_and_enabled() || is_destroy_pending()) return false;
    World& world = object().world();
    // Bindings and listeners may change the lists; walk copies.
    const std::vector<Binding> bindings = on_click;
    for (const Binding& b : bindings) call_binding(b, world);
    // Taken after the bindings ran: a listener added by a binding is called in this click, one
    // added by another listener waits for the next.
    std::vector<ListenerId> ids;
    for (auto& l : listeners_) ids.push_back(l.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;  // removed by an earlier one
        // A listener may remove itself or add others, which would destroy or move the stored
        // function while it runs; the copy outlives that.
        std::function<void()> call = it->call;
        if (call) call();
    }
    return true;
}

bool call_binding(const Binding& binding, World& world) {
    Log& log = Context::current().log();
    const std::string what = binding.component + "." + binding.call;
    GameObject* target = world.object(binding.target);
    if (!target) {
        log.error("Click binding " + what + ": the target object is gone");
        return false;
    }
    const TypeInfo* type = world.types().find(binding.component);
    // An unknown component type also leaves op null, so type can be dereferenced below.
    const OperationInfo* op = type ? type->operation(binding.call, binding.arg ? 1 : 0) : nullptr;
    if (!op) {
        log.error("Click binding " + what + ": no such operation");
        return false;
    }
    Component* c = target->get_component(*type);
    if (!c) {
        log.error("Click binding " + what + ": '" + target->path() + "' has no " + binding.component);
        return false;
    }
    op->call(*c, binding.arg);
    return true;
}

}  // namespace wrapline
