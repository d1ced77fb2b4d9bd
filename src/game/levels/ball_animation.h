#pragma once
// A ball that slides along x, 0.009 per frame, and jumps back to where it
// started once it passes x = 6 (forward) or x = -6 (backward).

#include "engine/core/type_registry.h"

namespace wrapline {

class Ball_animation : public Component {
public:
    static constexpr const char* kTypeName = "Ball_animation";

    bool forward = false;
    bool backward = false;
    Vec3 StartPosition;

    static void reflect(TypeBuilder<Ball_animation>& t);

    void start() override;
    void update() override;
};

}  // namespace wrapline
