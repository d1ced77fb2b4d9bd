#pragma once
// Demo and test aid: writes a line when something enters or leaves this
// object's trigger, and when a contact begins or ends.

#include "engine/core/type_registry.h"

namespace wrapline {

class TriggerLogger : public Component {
public:
    static constexpr const char* kTypeName = "TriggerLogger";

    void on_trigger_enter(const TriggerContact& contact) override;
    void on_trigger_exit(const TriggerContact& contact) override;
    void on_collision_enter(const Collision& contact) override;
    void on_collision_exit(const Collision& contact) override;

private:
    void write(const char* what, const ObjectRef& other);
};

}  // namespace wrapline
