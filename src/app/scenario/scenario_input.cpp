/*
 * Carries out a script's acting commands on the live game. Calls and field writes find their
 * target by reflection, convert the written value with scene_value_of and only then touch the
 * game, without running a frame. Pointer commands work out a screen point, queue the event and run
 * frames. What cannot be done is recorded through ScenarioChecks::fail and ends that command
 * early.
 */
#include "app/scenario/scenario_input.h"

#include <algorithm>

#include "app/scenario/scenario_checks.h"
#include "app/scenario/scenario_scene_value.h"
#include "engine/core/field_access.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_input.h"

namespace wrapline {

// A null result means the failure is already recorded, so callers just return and do not report it
// again.
Component* ScenarioInput::component(const ScenarioStep& step, const ObjectPath& path, const std::string& type) {
    GameObject* o = rt_.world().find(path.text());
    if (!o) {
        checks_.fail(step, "an object at " + path.text(), "none");
        return nullptr;
    }
    for (auto& comp : o->components())
        if (comp->type().is_a(type)) return comp.get();
    checks_.fail(step, "a " + type + " on " + path.text(), "none");
    return nullptr;
}

// The argument count picks the overload; the argument reads as a button's
// "arg" would in a scene file.
void ScenarioInput::act(const ScenarioStep& step, const Call& c) {
    Component* target = component(step, c.path, c.component);
    if (!target) return;
    const std::string what = c.component + "." + c.operation;
    // The name is looked up alone first, so an unknown operation gets a different message from a
    // known one called with the wrong number of arguments.
    if (!target->type().operation(c.operation)) return checks_.fail(step, "an operation " + what, "none");
    const OperationInfo* op = target->type().operation(c.operation, c.arg ? 1 : 0);
    if (!op)
        return checks_.fail(step, "an argument " + what + " takes", c.arg ? "\"" + c.arg->text + "\"" : "none");
    // Stays empty for an operation called without an argument.
    OpArg arg;
    if (c.arg) {
        LiveValue value = scene_value_of(rt_, *c.arg, *op->arg, op->arg_ref_type, what);
        if (!value.error.empty()) return checks_.fail(step, value.error);
        arg = std::move(value.value);
    }
    op->call(*target, arg);
}

void ScenarioInput::act(const ScenarioStep& step, const SetField& c) {
    Component* target = component(step, c.path, c.component);
    if (!target) return;
    const std::string what = c.component + "." + c.field;
    const FieldInfo* f = target->type().field(c.field);
    if (!f) return checks_.fail(step, "a field " + what, "none");
    // A script may write only the fields that a scene file could set.
    if (!f->scene_settable) return checks_.fail(step, "a field a scene sets", what + ", which scenes do not set");
    LiveValue value = scene_value_of(rt_, c.value, f->kind, f->ref_type, what);
    if (!value.error.empty()) return checks_.fail(step, value.error);
    // The last log line serves as the failure message, so it is read at once, before anything else
    // can log.
    if (!set_field(*target, c.field, value.value)) checks_.fail(step, last_log_line());
}

void ScenarioInput::act(const ScenarioStep& step, const SetStatic& c) {
    const std::string what = c.class_name + "." + c.field;
    const TypeInfo* type = rt_.types().find(c.class_name);
    // An unknown class and an unknown field end in the same message.
    const StaticFieldInfo* f = type ? type->static_field(c.field) : nullptr;
    if (!f) return checks_.fail(step, "a class-wide field " + what, "none");
    LiveValue value = scene_value_of(rt_, c.value, f->kind, f->ref_type, what);
    if (!value.error.empty()) return checks_.fail(step, value.error);
    if (!set_class_field(c.class_name, c.field, value.value)) checks_.fail(step, last_log_line());
}

std::string ScenarioInput::last_log_line() const {
    // back() on an empty log would be undefined, hence the test.
    return rt_.log().lines().empty() ? std::string() : rt_.log().lines().back().text;
}

// Pointer commands go through the real event system: each is queued and one
// frame runs, so its effect shows in the next check.

void ScenarioInput::act(const ScenarioStep& step, const PressObject& c) {
    GameObject* o = rt_.world().find(c.path.text());
    if (!o) return checks_.fail(step, "an object at " + c.path.text(), "none");
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    // A missing pointer subsystem and an object without a screen point both lead to the one
    // failure below.
    std::optional<Vec2> at = pointer ? pointer->screen_point_of(*o) : std::nullopt;
    if (!at) return checks_.fail(step, "a screen point for " + c.path.text(), "none (no main camera?)");
    pointer->press(*at);
    rt_.frame();
}

void ScenarioInput::act(const ScenarioStep& step, const PressPoint& c) {
    std::optional<Vec2> at = screen_of_world(step, {float(c.x), float(c.y), 0});
    if (!at) return;
    // screen_of_world gives a point only when pointer input exists, so the subsystem needs no
    // second test.
    rt_.subsystem<PointerInput>()->press(*at);
    rt_.frame();
}

void ScenarioInput::act(const ScenarioStep& step, const Drag& c) {
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    std::optional<Vec2> to = screen_of_world(step, {float(c.x), float(c.y), 0});
    if (!to) return;
    // Taken once before the loop, so the moves divide the whole way evenly. The pointer is not
    // null here, because screen_of_world succeeded.
    const Vec2 from = pointer->position();
    // A count below 1 becomes one move, which also keeps the division below from dividing by zero.
    const int n = std::max(1, c.events);
    for (int i = 1; i <= n; ++i) {
        // With n = 4 the moves go to 0.25, 0.5, 0.75 and 1 of the way, each followed by its own
        // frame.
        float t = float(i) / float(n);
        pointer->move_to(from + (*to - from) * t);
        rt_.frame();
        // Asked after the frame, since the move just made may settle the outcome; the pointer then
        // stays short of the target. An empty function is never called.
        if (decided_ && decided_()) break;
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
    // Only objects with a Button can be clicked; `press` has no such demand.
    if (!o->get_component<Button>()) return checks_.fail(step, "a Button on " + c.path.text(), "none");
    PointerInput* pointer = rt_.subsystem<PointerInput>();
    std::optional<Vec2> at = pointer ? pointer->screen_point_of(*o) : std::nullopt;
    if (!at) return checks_.fail(step, "a screen point for " + c.path.text(), "none");
    pointer->press(*at);
    // Press and release each get a frame, so the button meets them as separate events.
    rt_.frame();
    pointer->release();
    rt_.frame();
}

// Returns nothing after recording the failure itself, so callers only return.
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
