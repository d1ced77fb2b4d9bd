#include "app/scenario_input.h"

#include "app/scenario_checks.h"
#include "platform/runtime.h"

namespace wrapline {

namespace {

// A script argument as the operation's argument type wants it.
bool to_op_arg(ArgKind kind, const std::optional<RawValue>& raw, OpArg& out) {
    if (kind == ArgKind::None) return !raw.has_value();
    if (!raw) return false;
    switch (kind) {
        case ArgKind::Bool:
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

void ScenarioInput::act(const ScenarioStep& step, const PressObject&) {
    checks_.fail(step, "pointer input", "not available yet");
}
void ScenarioInput::act(const ScenarioStep& step, const PressPoint&) {
    checks_.fail(step, "pointer input", "not available yet");
}
void ScenarioInput::act(const ScenarioStep& step, const Drag&) { checks_.fail(step, "pointer input", "not available yet"); }
void ScenarioInput::act(const ScenarioStep& step, const Release&) {
    checks_.fail(step, "pointer input", "not available yet");
}
void ScenarioInput::act(const ScenarioStep& step, const Click&) { checks_.fail(step, "pointer input", "not available yet"); }

}  // namespace wrapline
