// The acting commands: run time forward, press, drag, release, click, call,
// set a field, answer an ad, pause, resume, quit and move the virtual UTC.

#include "app/scenario/scenario_parser.h"

namespace wrapline::scenario_parse {

Command act_run(const Line& l) {
    const double seconds = l.non_negative(0, "SECONDS");
    // Compared as a double, so the limit itself passes and any fraction above it fails.
    if (seconds > double(kLongestRunSeconds))
        l.fail_here("SECONDS must be at most 3600, got " + quoted_for_message(l.text(0)));
    return RunSeconds{seconds};
}
Command act_frames(const Line& l) { return RunFrames{l.integer(0, "N", 0)}; }
// The number of arguments alone decides: one is the path of an object, two are the X and Y of a
// point.
Command act_press(const Line& l) {
    if (l.size() == 1) return PressObject{l.path(0)};
    return PressPoint{l.real(0, "X"), l.real(1, "Y")};
}
Command act_drag(const Line& l) {
    // N may be left out and is then 1.
    return Drag{l.real(0, "X"), l.real(1, "Y"), l.size() == 3 ? l.integer(2, "N", 1) : 1};
}
Command act_release(const Line&) { return Release{}; }
Command act_click(const Line& l) { return Click{l.path(0)}; }
Command act_call(const Line& l) {
    auto [component, operation] = l.dotted(1, "COMPONENT.OP");
    std::optional<RawValue> arg;
    // Stays unset when the line has no third argument, which keeps a call without an argument
    // apart from one that was given a value.
    if (l.size() == 3) arg = l.scene_value(2, "ARG");
    return Call{l.path(0), component, operation, arg};
}
Command act_set(const Line& l) {
    // Two arguments set a class-wide field and need no object. Otherwise a path comes first, which
    // moves the dotted name from position 0 to 1 and the value from 1 to 2.
    if (l.size() == 2) {
        auto [class_name, field] = l.dotted(0, "CLASS.FIELD");
        return SetStatic{class_name, field, l.scene_value(1, "VALUE")};
    }
    auto [component, field] = l.dotted(1, "COMPONENT.FIELD");
    return SetField{l.path(0), component, field, l.scene_value(2, "VALUE")};
}
Command act_ad_close(const Line&) { return AdClose{}; }
Command act_ad_earn(const Line&) { return AdEarn{}; }
Command act_pause(const Line&) { return Pause{}; }
Command act_resume(const Line&) { return Resume{}; }
Command act_quit(const Line&) { return Quit{}; }
Command act_back(const Line&) { return Back{}; }
Command act_clock(const Line& l) { return ClockShift{l.clock_shift(0)}; }

}  // namespace wrapline::scenario_parse
