#pragma once
// The checking commands of a scenario, read through reflection so they see
// exactly what the game's components hold. A failing check prints
// "FILE:LINE: expected ..., found ..." and the run goes on.

#include <cstdio>
#include <string>

#include "app/scenario/scenario_script.h"
#include "engine/core/field_value.h"

namespace wrapline {

class Runtime;
class GameObject;
class Component;

class ScenarioChecks {
public:
    ScenarioChecks(Runtime& rt, std::FILE* out) : rt_(rt), out_(out) {}

    void check(const ScenarioStep& step, const ExpectLog& c);
    void check(const ScenarioStep& step, const ExpectNoLog& c);
    void check(const ScenarioStep& step, const ExpectCount& c);
    void check(const ScenarioStep& step, const Mark& c);
    void check(const ScenarioStep& step, const ExpectScene& c);
    void check(const ScenarioStep& step, const ExpectActive& c);
    void check(const ScenarioStep& step, const ExpectSprite& c);
    void check(const ScenarioStep& step, const ExpectInteractable& c);
    void check(const ScenarioStep& step, const ExpectText& c);
    void check(const ScenarioStep& step, const ExpectVisible& c);
    void check(const ScenarioStep& step, const ExpectTag& c);
    void check(const ScenarioStep& step, const ExpectChildren& c);
    void check(const ScenarioStep& step, const ExpectPoints& c);
    void check(const ScenarioStep& step, const ExpectPosition& c);
    void check(const ScenarioStep& step, const ExpectField& c);
    void check(const ScenarioStep& step, const ExpectStatic& c);
    void check(const ScenarioStep& step, const ExpectPref& c);
    void check(const ScenarioStep& step, const ExpectNoPref& c);
    void check(const ScenarioStep& step, const ExpectFill& c);

    // Records a failure of an acting command (no such object, ...).
    void fail(const ScenarioStep& step, const std::string& expected, const std::string& found);
    // The same, told in the command's own words ("Probe.count: expected an integer, found ...").
    void fail(const ScenarioStep& step, const std::string& message);
    // Records a check that held (checks kept outside this class).
    void pass() { ++passed_; }

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // The log line number the log checks read from.
    size_t log_cursor() const { return log_cursor_; }

private:
    GameObject* object(const ScenarioStep& step, const ObjectPath& path);
    // The first of the named component types that the object carries, with
    // the field's current value as text; false when none has it.
    const Component* find_component(GameObject& o, std::initializer_list<const char*> types) const;
    bool read(const ScenarioStep& step, const ObjectPath& path, std::initializer_list<const char*> types,
              const char* field, FieldValue& out);
    // A bool field: "PATH FIELD true" expected.
    void check_flag(const ScenarioStep& step, const ObjectPath& path, std::initializer_list<const char*> types,
                    const char* field, bool wanted);

    Runtime& rt_;
    std::FILE* out_;
    size_t log_cursor_ = 0;
    int passed_ = 0;
    int failed_ = 0;
};

// Whether a reflected value matches what a script wrote: numbers to 1e-4,
// flags true/false, texts exactly, references by object path, `null` for an
// absent text or reference. `found` gets the value as the message shows it.
bool value_matches(FieldKind kind, const FieldValue& value, const RawValue& expected, std::string& found);

}  // namespace wrapline
