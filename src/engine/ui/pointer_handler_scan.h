#pragma once
// Which components of one object implement one pointer handler interface,
// kept between events: a component's type never changes, so the answer holds
// while the object holds the same components (the same ids in the same
// order). A drag is delivered every frame of a press; finding its handlers
// afresh each time took a failed cross-cast per component.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace wrapline {

template <class H>
class PointerHandlerScan {
public:
    struct Handler {
        ComponentId id;
        H* handler;  // valid while `id` still finds its component
    };

    // The handlers of `object`, in the order of its components.
    const std::vector<Handler>& of(const GameObject& object) {
        if (!same_components(object)) rescan(object);
        return handlers_;
    }

private:
    bool same_components(const GameObject& object) const {
        if (object.id() != object_) return false;
        const auto& components = object.components();
        if (components.size() != components_.size()) return false;
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i]->id() != components_[i]) return false;
        return true;
    }

    void rescan(const GameObject& object) {
        object_ = object.id();
        components_.clear();
        handlers_.clear();
        for (auto& c : object.components()) {
            components_.push_back(c->id());
            if (H* h = dynamic_cast<H*>(c.get())) handlers_.push_back({c->id(), h});
        }
    }

    ObjectId object_;
    std::vector<ComponentId> components_;
    std::vector<Handler> handlers_;
};

}  // namespace wrapline
