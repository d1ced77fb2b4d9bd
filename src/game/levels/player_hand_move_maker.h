#pragma once
// Turns the player's finger into hand movement: the hand keeps the offset it
// was grabbed at, follows the pointer in the screen plane, and turns slowly
// towards where it was about half a second ago. Tells the level's controller
// when the pointer goes down and up.

#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handlers.h"

namespace wrapline {

class PlayerHandMoveMaker : public Component,
                            public PointerDownHandler,
                            public DragHandler,
                            public PointerUpHandler,
                            public EndDragHandler {
public:
    static constexpr const char* kTypeName = "PlayerHandMoveMaker";

    ObjectRef moveBleHand;
    Vec3 offset;
    Vec3 oldpos;
    Vec3 direction;
    float oldTime = 0;

    static void reflect(TypeBuilder<PlayerHandMoveMaker>& t);

    void on_pointer_down(const PointerEvent& event) override;
    void on_drag(const PointerEvent& event) override;
    void on_pointer_up(const PointerEvent& event) override;
    void on_end_drag(const PointerEvent& event) override;
    void late_update() override;

private:
    Vec3 GetMousePos() const;
    void flatten_own_z();
};

}  // namespace wrapline
