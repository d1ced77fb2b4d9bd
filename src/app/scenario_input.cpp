/*
 * Carries out a scenario's input steps on the running app: component operations are called
 * directly, while presses, drags, releases and clicks go to PointerInput. Each step first resolves
 * its object or screen point; a miss goes to checks_.fail with the step, and the app is left
 * untouched. The pointer's state carries over between steps: a drag starts from wherever the
 * pointer stands, and a press leaves its release to a later step.
 */
#include "app/scenario_input.h"

#include <algorithm>

#include "app/scenario_checks.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_input.h"

namespace wrapline {

namespace {

// A script argument as the operation's argument type wants it.
bool to_op_arg(ArgKind kind, const std::optional<RawValue>& raw, OpArg& out) {
    // An operation without an argument refuses one that is given, and the next line refuses a
    // missing one where it is wanted.
    if (kind == ArgKind::None) return !raw.has_value();
    if (!raw) return false;
    switch (kind) {
        case ArgKind::Bool:
            // The comma operator stores the value and then returns true. flag() and number() are
            // empty for quoted text, so a quoted "true" does not pass as a Bool.
            if (auto f = raw->flag()) return out = *f, true;
            return false;
        case ArgKind::Int:
            if (auto n = raw->number(); n && *n == double(int(*n))) return out = int(*n), true;
            return false;
        case ArgKind::Float:
            if (auto n = raw->number()) return out = float(*n), true;
            return false;
        case ArgKind::Text: out = raw->text; return true;
        case ArgKind::None: break;
    }
    return false;
}

}  // namespace

void ScenarioInput::act(const ScenarioStep& step, const Call& c) {
    GameObject* o = rt_.world().find(c.path.text());
    if (!o) return checks_.fail(step, "an object at " + c.path.text(), "none");
    Component* target = nullptr;
    // The first component that matches wins. The operation is then looked up on that component's
    // actual type, not on the type named in the script.
    for (auto& comp : o->components())
        if (comp->type().is_a(c.component)) {
            target = comp.get();
            break;
        }
    if (!target) return checks_.fail(step, "a " + c.component + " on " + c.path.text(), "none");
    const OperationInfo* op = target->type().operation(c.operation);
    if (!op) return checks_.fail(step, "an operation " + c.component + "." + c.operation, "none");
    OpArg arg;
    if (!to_op_arg(op->arg, c.arg, arg))
        return checks_.fail(step, "an argument " + c.component + "." + c.operation + " takes",
                            c.arg ? "\"" + c.arg->text + "\"" : "none");
    op->call(*target, arg);
}

// Pointer commands go through the real event system: each is queued and one
// frame runs, so its effect shows in the next check.

void ScenarioInput::act(const ScenarioStep& step, const PressObject& c) {
    GameObject* o = rt_.world().find(c.path.text());
    if (!o) return checks_.fail(step, "an object at " + c.path.text(), "none");
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    std::optional<Vec2> at = pointer ? pointer->screen_point_of(*o) : std::nullopt;
    if (!at) return checks_.fail(step, "a screen point for " + c.path.text(), "none (no main camera?)");
    pointer->press(*at);
    rt_.frame();
}

void ScenarioInput::act(const ScenarioStep& step, const PressPoint& c) {
    std::optional<Vec2> at = screen_of_world(step, {float(c.x), float(c.y), 0});
    if (!at) return;
    // A point came back only if the pointer subsystem exists, so it is used unchecked.
    rt_.subsystem<PointerInput>()->press(*at);
    rt_.frame();
}

void ScenarioInput::act(const ScenarioStep& step, const Drag& c) {
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    std::optional<Vec2> to = screen_of_world(step, {float(c.x), float(c.y), 0});
    if (!to) return;
    // Read only now, because the check above is what shows that pointer is not null.
    const Vec2 from = pointer->position();
    const int n = std::max(1, c.events);
    // The moves are evenly spaced with a frame after each: for n = 4, t is 0.25, 0.5, 0.75 and 1,
    // so the last move lands on the target itself.
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        pointer->move_to(from + (*to - from) * t);
        rt_.frame();
    }
}

void ScenarioInput::act(const ScenarioStep& step, const Release&) {
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    if (!pointer) return checks_.fail(step, "pointer input", "none");
    pointer->release();
    rt_.frame();
}

void ScenarioInput::act(const ScenarioStep& step, const Click& c) {
    GameObject* o = rt_.world().find(c.path.text());
    if (!o) return checks_.fail(step, "an object at " + c.path.text(), "none");
    if (!o->get_component<Button>()) return checks_.fail(step, "a Button on " + c.path.text(), "none");
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    std::optional<Vec2> at = pointer ? pointer->screen_point_of(*o) : std::nullopt;
    if (!at) return checks_.fail(step, "a screen point for " + c.path.text(), "none");
    // Press and release get a frame each, so the press is handled before the release comes.
    pointer->press(*at);
    rt_.frame();
    pointer->release();
    rt_.frame();
}

// Reports the failure itself, so a caller just returns on nullopt.
std::optional<Vec2> ScenarioInput::screen_of_world(const ScenarioStep& step, Vec3 world) {
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    Camera* camera = main_camera(rt_.world());
    if (!pointer || !camera) {
        checks_.fail(step, "a main camera to aim the pointer", "none");
        return std::nullopt;
    }
    Vec3 s = camera->world_to_screen(world);
    return Vec2{s.x, s.y};
}

}  // namespace wrapline
