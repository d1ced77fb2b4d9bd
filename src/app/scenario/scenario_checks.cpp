/*
 * Compares the running game's log, scene, objects, fields and stored values with what a scenario
 * step expects. An expectation ends in pass() or in one fail(), which counts the failure and
 * prints it with the step's location, so the run can go on. object() and read() report their own
 * failures, and a caller that gets null or false from them just returns. The log checks share
 * log_cursor_: a matched ExpectLog and Mark move it, while ExpectNoLog and ExpectCount only read
 * from it.
 */
#include "app/scenario/scenario_checks.h"

#include <cmath>
#include <cstdio>

#include "engine/runtime.h"

namespace wrapline {

namespace {

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

std::string number_text(double v) {
    char buf[32];
    // %g keeps six significant digits, so a float 0.1 widened to double prints as 0.1 and not with
    // its rounding tail.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string object_text(ObjectId id) {
    GameObject* o = resolve_object(id);
    return o ? o->path() : "null";
}

std::string component_text(ComponentId id) {
    // A component reads as the path of its object, so two components on the same object give the
    // same text.
    Component* c = resolve_component(id);
    return c ? c->object().path() : "null";
}

bool numeric(FieldKind k) { return k == FieldKind::Int || k == FieldKind::Float; }

}  // namespace

// The type held in value picks the comparison, and found is filled on every path so the caller can
// print it. References are compared by path, numbers with a tolerance, and what no branch takes by
// its formatted text.
bool value_matches(FieldKind kind, const FieldValue& value, const RawValue& expected, std::string& found) {
    if (auto* id = std::get_if<ObjectId>(&value)) {
        found = object_text(*id);
        return expected.is_null() ? found == "null" : found == expected.text;
    }
    if (auto* id = std::get_if<ComponentId>(&value)) {
        found = component_text(*id);
        return expected.is_null() ? found == "null" : found == expected.text;
    }
    if (auto* ids = std::get_if<std::vector<ObjectId>>(&value)) {
        found = "[";
        // The whole list is compared as one text, order and spacing included: objects at A and B
        // match only when written as [A, B].
        for (size_t i = 0; i < ids->size(); ++i) found += (i ? ", " : "") + object_text((*ids)[i]);
        found += "]";
        return found == expected.text;
    }
    found = format_field_value(value);
    if (auto* b = std::get_if<bool>(&value)) return expected.flag() == *b;
    // An int held under a kind other than Int or Float skips this branch and is compared as text
    // at the end.
    if (numeric(kind)) {
        auto n = expected.number();
        double v = std::holds_alternative<int>(value) ? std::get<int>(value) : std::get<float>(value);
        // A text that is not a number fails here instead of counting as zero. The margin absorbs
        // float rounding: a float 0.1 is about 1.5e-9 off and matches an expected 0.1, while
        // 0.1002 does not.
        return n && std::fabs(*n - v) <= 1e-4;
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        // An empty string stands for null: it is printed as null, and an expected null matches no
        // other string.
        if (s->empty()) found = "null";
        if (expected.is_null()) return s->empty();
        return *s == expected.text;
    }
    if (std::holds_alternative<std::monostate>(value)) return expected.is_null();
    return found == expected.text;
}

void ScenarioChecks::fail(const ScenarioStep& step, const std::string& expected, const std::string& found) {
    ++failed_;
    std::fprintf(out_, "%s: expected %s, found %s\n", step.where.text().c_str(), expected.c_str(), found.c_str());
}

void ScenarioChecks::fail(const ScenarioStep& step, const std::string& message) {
    ++failed_;
    std::fprintf(out_, "%s: %s\n", step.where.text().c_str(), message.c_str());
}

GameObject* ScenarioChecks::object(const ScenarioStep& step, const ObjectPath& path) {
    GameObject* o = rt_.world().find(path.text());
    if (!o) fail(step, "an object at " + path.text(), "none");
    return o;
}

const Component* ScenarioChecks::find_component(GameObject& o, std::initializer_list<const char*> types) const {
    // The types are in order of preference. Every component is tried against the first type before
    // the second is looked at, so an object with both a SpriteRenderer and an Image gives the
    // SpriteRenderer when that is listed first.
    for (const char* type : types)
        for (auto& c : o.components())
            if (c->type().is_a(type)) return c.get();
    return nullptr;
}

bool ScenarioChecks::read(const ScenarioStep& step, const ObjectPath& path, std::initializer_list<const char*> types,
                          const char* field, FieldValue& out) {
    GameObject* o = object(step, path);
    if (!o) return false;
    const Component* c = find_component(*o, types);
    const FieldInfo* f = c ? c->type().field(field) : nullptr;
    // Also reached when the component is there but lacks the field. The message joins the types
    // asked for, as in "a SpriteRenderer or Image on PATH".
    if (!f) {
        std::string names;
        for (const char* t : types) names += (names.empty() ? "" : " or ") + std::string(t);
        fail(step, "a " + names + " on " + path.text(), "none");
        return false;
    }
    out = f->get(*c);
    return true;
}

// The log keeps every line from the cursor on (the runner lets only the
// ones before it go); cursors are line numbers.
void ScenarioChecks::check(const ScenarioStep& step, const ExpectLog& c) {
    const Log& log = rt_.log();
    for (size_t i = log_cursor_; i < log.line_count(); ++i) {
        if (log.line(i).text.find(c.text) != std::string::npos) {
            // The next search starts after the matched line, so two steps expecting the same text
            // need two lines. Without a match the cursor stays where it was.
            log_cursor_ = i + 1;
            return pass();
        }
    }
    fail(step, "a log line containing " + in_quotes(c.text), "none after the cursor");
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectNoLog& c) {
    const Log& log = rt_.log();
    for (size_t i = log_cursor_; i < log.line_count(); ++i)
        if (log.line(i).text.find(c.text) != std::string::npos)
            return fail(step, "no log line containing " + in_quotes(c.text), in_quotes(log.line(i).text));
    pass();
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectCount& c) {
    const Log& log = rt_.log();
    // Counts lines and not occurrences: a line holding the text twice adds 1. The cursor stays, so
    // a later check sees the same lines again.
    int n = 0;
    for (size_t i = log_cursor_; i < log.line_count(); ++i)
        if (log.line(i).text.find(c.text) != std::string::npos) ++n;
    if (n == c.count) return pass();
    fail(step, std::to_string(c.count) + " log lines containing " + in_quotes(c.text), std::to_string(n));
}

// Puts the cursor after the last line so far, so the log checks that follow look only at what is
// logged later.
void ScenarioChecks::check(const ScenarioStep&, const Mark&) { log_cursor_ = rt_.log().line_count(); }

void ScenarioChecks::check(const ScenarioStep& step, const ExpectScene& c) {
    int active = rt_.scenes().active_index();
    if (active == c.build_index) return pass();
    fail(step, "scene " + std::to_string(c.build_index), "scene " + std::to_string(active));
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectActive& c) {
    GameObject* o = object(step, c.path);
    if (!o) return;
    // Goes by active_self() alone; the parents are not asked here.
    if (o->active_self() == c.active) return pass();
    fail(step, c.path.text() + " active " + (c.active ? "true" : "false"), o->active_self() ? "true" : "false");
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectSprite& c) {
    FieldValue v;
    if (!read(step, c.path, {"SpriteRenderer", "Image"}, "sprite", v)) return;
    // Relies on sprite being a string field in both component types, as std::get throws on any
    // other.
    std::string found = std::get<std::string>(v);
    if (found == c.sprite) return pass();
    fail(step, "sprite " + c.sprite + " on " + c.path.text(), found.empty() ? "none" : found);
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectInteractable& c) {
    check_flag(step, c.path, {"Button"}, "interactable", c.interactable);
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectText& c) {
    FieldValue v;
    if (!read(step, c.path, {"Text"}, "text", v)) return;
    std::string found = std::get<std::string>(v);
    if (found == c.text) return pass();
    fail(step, "text " + in_quotes(c.text) + " on " + c.path.text(), in_quotes(found));
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectVisible& c) {
    check_flag(step, c.path, {"SpriteRenderer"}, "visible", c.visible);
}

void ScenarioChecks::check_flag(const ScenarioStep& step, const ObjectPath& path,
                                std::initializer_list<const char*> types, const char* field, bool wanted) {
    FieldValue v;
    if (!read(step, path, types, field, v)) return;
    // The field must be a boolean one, or std::get throws; fields of other types need a check of
    // their own.
    const bool found = std::get<bool>(v);
    if (found == wanted) return pass();
    fail(step, path.text() + " " + field + " " + (wanted ? "true" : "false"), found ? "true" : "false");
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectTag& c) {
    GameObject* o = object(step, c.path);
    if (!o) return;
    if (o->tag() == c.tag) return pass();
    fail(step, "tag " + in_quotes(c.tag) + " on " + c.path.text(), in_quotes(o->tag()));
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectChildren& c) {
    GameObject* o = object(step, c.path);
    if (!o) return;
    if (o->child_count() == c.count) return pass();
    fail(step, std::to_string(c.count) + " children of " + c.path.text(), std::to_string(o->child_count()));
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectPoints& c) {
    FieldValue v;
    if (!read(step, c.path, {"LineRenderer"}, "points", v)) return;
    int n = int(std::get<std::vector<Vec3>>(v).size());
    if (n == c.count) return pass();
    fail(step, std::to_string(c.count) + " line points on " + c.path.text(), std::to_string(n));
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectPosition& c) {
    GameObject* o = object(step, c.path);
    if (!o) return;
    Vec3 p = o->position();
    // Each axis is held to the tolerance by itself and z is ignored, so the accepted area is a
    // square: with a tolerance of 0.1, being 0.09 off on both axes passes although the distance is
    // about 0.127.
    if (std::fabs(p.x - c.x) <= c.tolerance && std::fabs(p.y - c.y) <= c.tolerance) return pass();
    fail(step, "position (" + number_text(c.x) + ", " + number_text(c.y) + ") of " + c.path.text(),
         "(" + number_text(p.x) + ", " + number_text(p.y) + ")");
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectField& c) {
    GameObject* o = object(step, c.path);
    if (!o) return;
    const Component* comp = find_component(*o, {c.component.c_str()});
    // A missing component and a missing field get separate messages, so a misspelt field name is
    // not taken for a missing component.
    if (!comp) return fail(step, "a " + c.component + " on " + c.path.text(), "none");
    const FieldInfo* f = comp->type().field(c.field);
    if (!f) return fail(step, "a field " + c.component + "." + c.field, "none");
    std::string found;
    if (value_matches(f->kind, f->get(*comp), c.value, found)) return pass();
    fail(step, c.component + "." + c.field + " = " + c.value.text, found);
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectStatic& c) {
    const TypeInfo* type = rt_.types().find(c.class_name);
    // No object is involved: the field is looked up through its class, and an unknown class gives
    // the same failure as an unknown field.
    const StaticFieldInfo* f = type ? type->static_field(c.field) : nullptr;
    if (!f) return fail(step, "a class-wide field " + c.class_name + "." + c.field, "none");
    std::string found;
    if (value_matches(f->kind, f->get(), c.value, found)) return pass();
    fail(step, c.class_name + "." + c.field + " = " + c.value.text, found);
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectPref& c) {
    Store& store = rt_.store();
    if (!store.has_key(c.key)) return fail(step, "stored " + c.key, "no such key");
    if (auto* i = std::get_if<int>(&c.value)) {
        int found = store.get_int(c.key, 0);
        // Read twice with different defaults because a fallback could look like a match. If
        // get_int gave back its default, the reads would be 0 and 1, and no expected number equals
        // both, so an expected 0 cannot pass by accident.
        if (found == *i && store.get_int(c.key, 1) == *i) return pass();
        return fail(step, c.key + " = " + std::to_string(*i), in_quotes(store.get_text(c.key)) + " / " + std::to_string(found));
    }
    const std::string& want = std::get<std::string>(c.value);
    // The default is a marker that tells a key without a text from one holding an empty text. When
    // it comes back, the failure message shows the value as an integer instead.
    std::string found = store.get_text(c.key, "\x01");
    if (found == want) return pass();
    fail(step, c.key + " = " + in_quotes(want), found == "\x01" ? std::to_string(store.get_int(c.key)) : in_quotes(found));
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectNoPref& c) {
    // Only the presence of the key counts, so a stored 0 or empty text fails too.
    if (!rt_.store().has_key(c.key)) return pass();
    fail(step, "no stored " + c.key, "a value");
}

void ScenarioChecks::check(const ScenarioStep& step, const ExpectFill& c) {
    FieldValue v;
    if (!read(step, c.path, {"Image"}, "fill", v)) return;
    float found = std::get<float>(v);
    // The step brings its own tolerance: with 0.5 expected and 0.01 allowed, 0.505 passes and 0.52
    // fails.
    if (std::fabs(found - c.value) <= c.tolerance) return pass();
    fail(step, "fill " + number_text(c.value) + " on " + c.path.text(), number_text(found));
}

}  // namespace wrapline
