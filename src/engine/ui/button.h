#pragma once
// A UI button. A click calls the scene's bindings in order (an operation of a
// component on a target object, with its argument), then the listeners code
// added. A button that is not interactable, or not active, does nothing.

#include <functional>
#include <vector>

#include "engine/ui/ui_element.h"

namespace wrapline {

class Button : public UiElement {
public:
    static constexpr const char* kTypeName = "Button";
    using Base = UiElement;
    using ListenerId = int;

    bool interactable = true;
    std::vector<Binding> on_click;

    static void reflect(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable).field("onClick", &Button::on_click);
        reflect_last(t);
    }

    ListenerId add_listener(std::function<void()> listener);
    void remove_listener(ListenerId id);
    void remove_all_listeners() { listeners_.clear(); }
    size_t listener_count() const { return listeners_.size(); }

    // Clicks now; false when the button is not interactable or not active.
    bool click();

private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId next_id_ = 1;
};

// Calls a bound operation: the target object's component of the named type,
// then its operation with the argument. A missing target, component or
// operation is logged, never a crash. False when nothing was called.
bool call_binding(const Binding& binding, World& world);

}  // namespace wrapline
