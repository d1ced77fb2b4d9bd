/*
 * Picks the handler for a step's command by its type at compile time: time, pause, quit, back and
 * clock commands act on the runtime directly, and the rest go to ads_, input_ or checks_. A failed
 * check is recorded in checks_ and act still returns true. False comes only from a clock shift on
 * a runtime whose clock is not a VirtualClock.
 */
#include "app/scenario/scenario_actor.h"

#include <type_traits>

#include "engine/runtime.h"
#include "game/navigation/back_button.h"

namespace wrapline {

bool ScenarioActor::act(const ScenarioStep& step) {
    return std::visit(
        [&](auto& cmd) -> bool {
            using T = std::decay_t<decltype(cmd)>;
            if constexpr (std::is_same_v<T, RunSeconds>) {
                rt_.run_seconds(cmd.seconds);
            } else if constexpr (std::is_same_v<T, RunFrames>) {
                // With decided_ set, frames run singly so it can be asked after each: of 10
                // frames, 3 run if it first says true after the third.
                if (!decided_) rt_.run_frames(cmd.frames);
                else
                    for (int i = 0; i < cmd.frames && !rt_.quit_requested(); ++i) {
                        rt_.frame();
                        if (decided_()) break;
                    }
            } else if constexpr (std::is_same_v<T, Pause>) {
                rt_.set_paused(true);
            } else if constexpr (std::is_same_v<T, Resume>) {
                rt_.set_paused(false);
            } else if constexpr (std::is_same_v<T, Quit>) {
                rt_.quit();
            } else if constexpr (std::is_same_v<T, Back>) {
                press_back(rt_);
            } else if constexpr (std::is_same_v<T, ClockShift>) {
                auto* clock = dynamic_cast<VirtualClock*>(&rt_.clock());
                if (!clock) {
                    bad_input_where_ = step.where;
                    bad_input_ = "clock moves only the virtual clock";
                    return false;
                }
                clock->shift_utc(std::chrono::seconds{cmd.seconds});
            } else if constexpr (requires { ads_.act(step, cmd); }) {
                // Any command with an act overload in ScenarioAds lands here, so a new overload
                // needs no branch of its own.
                ads_.act(step, cmd);
            } else if constexpr (std::is_same_v<T, ExpectAd>) {
                ads_.check(step, cmd);
            } else if constexpr (requires { input_.act(step, cmd); }) {
                input_.act(step, cmd);
            } else {
                // A command no branch above takes must have a check overload, or this does not
                // compile.
                checks_.check(step, cmd);
            }
            return true;
        },
        step.command);
}

}  // namespace wrapline
