#pragma once
// Demo: counts ticks on the one-shot timer and moves on to another scene.

#include "engine/runtime.h"

namespace wrapline {

class DemoTicker : public Component {
public:
    static constexpr const char* kTypeName = "DemoTicker";

    float interval = 0.5f;
    int ticks = 3;
    int next_scene = -1;  // -1: stay
    int count = 0;

    static void reflect(TypeBuilder<DemoTicker>& t);
    void start() override;
    void Tick();
};

}  // namespace wrapline
