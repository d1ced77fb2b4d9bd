#pragma once
// The acting commands of a scenario that reach into the game: pointer
// presses and drags through the real event system, clicks, operation calls
// and field writes.

#include <functional>
#include <optional>

#include "app/scenario/scenario_script.h"
#include "engine/core/math.h"

namespace wrapline {

class Component;
class Runtime;
class ScenarioChecks;

class ScenarioInput {
public:
    // A drag ends early once `decided` (when set) says the outcome is known.
    ScenarioInput(Runtime& rt, ScenarioChecks& checks, const std::function<bool()>& decided)
        : rt_(rt), checks_(checks), decided_(decided) {}

    void act(const ScenarioStep& step, const PressObject& c);
    void act(const ScenarioStep& step, const PressPoint& c);
    void act(const ScenarioStep& step, const Drag& c);
    void act(const ScenarioStep& step, const Release& c);
    void act(const ScenarioStep& step, const Click& c);
    void act(const ScenarioStep& step, const Call& c);
    void act(const ScenarioStep& step, const SetField& c);
    void act(const ScenarioStep& step, const SetStatic& c);

private:
    std::optional<Vec2> screen_of_world(const ScenarioStep& step, Vec3 world);
    // The first component of the type (or a derived one) on the object at the path.
    Component* component(const ScenarioStep& step, const ObjectPath& path, const std::string& type);
    std::string last_log_line() const;

    Runtime& rt_;
    ScenarioChecks& checks_;
    const std::function<bool()>& decided_;
};

}  // namespace wrapline
