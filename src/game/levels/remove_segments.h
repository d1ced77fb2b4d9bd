#pragma once
// Takes the latest corner of the pink-ball line off again, with its segment
// object, when a collider tagged "Line" leaves this object's trigger volume.

#include "engine/core/type_registry.h"

namespace wrapline {

class Remove_Segments : public Component {
public:
    static constexpr const char* kTypeName = "Remove_Segments";

    void on_trigger_exit(const TriggerContact& contact) override;
};

}  // namespace wrapline
