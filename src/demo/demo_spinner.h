#pragma once
// Demo: a routine that turns its object for a while, then says so.

#include "platform/runtime.h"

namespace wrapline {

class DemoSpinner : public Component {
public:
    static constexpr const char* kTypeName = "DemoSpinner";

    float degrees_per_second = 90;
    float seconds = 1;

    static void reflect(TypeBuilder<DemoSpinner>& t);
    void start() override;

private:
    Routine spin();
};

}  // namespace wrapline
