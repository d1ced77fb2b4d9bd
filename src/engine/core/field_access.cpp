/*
 * Reads and writes reflected fields by name and turns a failed read or write into one error line.
 * A request first resolves its target (the component given, the one a singleton field holds, or
 * the class itself), then finds the field in the type, and for a write checks the value before the
 * setter runs. The inner helpers log and return null, empty or false, so their callers pass the
 * failure on without logging again. Types, world and log come from the current context, so one
 * must exist.
 */
#include "engine/core/field_access.h"

#include <type_traits>

#include "engine/core/context.h"
#include "engine/core/type_registry.h"

namespace wrapline {

namespace {

Log& log() { return Context::current().log(); }

// The verb is "read" or "set" and completes the line, as in: Cannot set A.f on Root/B: A has no
// field f.
void cannot(const char* verb, const std::string& what, const std::string& why) {
    log().error(std::string("Cannot ") + verb + " " + what + ": " + why);
}

// Empty when a field of this kind and component type takes the value, else why not.
std::string misfit(const std::string& owner_field, FieldKind kind, const std::string& ref_type,
                   const FieldValue& value) {
    // Checked first, so the reference test below sees just values of a type the field can hold.
    if (!value_fits(kind, value))
        return owner_field + " takes " + field_kind_name(kind) + ", given " + value_kind_name(value);
    auto wrong_type = [&](ComponentId id) -> std::string {
        const Component* c = resolve_component(id);
        // An id that resolves to no component passes, since there is no type to compare. So does
        // an id given to a field without a ref_type.
        if (!c || ref_type.empty() || c->type().is_a(ref_type)) return {};
        return owner_field + " takes a component reference to " + ref_type + ", given one to " + c->type().name;
    };
    if (auto* id = std::get_if<ComponentId>(&value)) return wrong_type(*id);
    // One wrong element rejects the whole list, which keeps a write all or nothing.
    if (auto* ids = std::get_if<std::vector<ComponentId>>(&value))
        for (ComponentId id : *ids)
            if (std::string why = wrong_type(id); !why.empty()) return why;
    return {};
}

std::string singleton_text(const SingletonName& s) { return s.class_name + "." + s.field; }

// The singleton's field `field`, or null after logging why not.
Component* singleton_for(const char* verb, const SingletonName& s, const std::string& field) {
    FoundSingleton found = find_singleton(s);
    if (found.status == SingletonLookup::Found) return found.component;
    cannot(verb, singleton_text(s) + "." + field, singleton_problem(s, found.status));
    return nullptr;
}

const FieldInfo* field_for(const char* verb, const std::string& what, const Component& c, const std::string& field) {
    const FieldInfo* f = c.type().field(field);
    if (!f) cannot(verb, what, c.type().name + " has no field " + field);
    return f;
}

// The text in what is used for the error line alone; the look-up goes by c and field.
std::optional<FieldValue> read(const std::string& what, const Component& c, const std::string& field) {
    const FieldInfo* f = field_for("read", what, c, field);
    if (!f) return std::nullopt;
    return f->get(c);
}

bool write(const std::string& what, Component& c, const std::string& field, const FieldValue& value) {
    const FieldInfo* f = field_for("set", what, c, field);
    if (!f) return false;
    // The field traits ignore a value of the wrong type without a word, so a mismatch is found and
    // reported before the setter runs.
    if (std::string why = misfit(c.type().name + "." + field, f->kind, f->ref_type, value); !why.empty()) {
        cannot("set", what, why);
        return false;
    }
    f->set(c, value);
    return true;
}

// The object's path tells apart components of the same type on different objects.
std::string on(const Component& c, const std::string& field) {
    return c.type().name + "." + field + " on " + c.object().path();
}

const StaticFieldInfo* class_field_for(const char* verb, const std::string& class_name, const std::string& field) {
    const std::string what = class_name + "." + field;
    // Class and field are looked up separately, so the log can tell which of the two is unknown.
    const TypeInfo* type = Context::current().types().find(class_name);
    if (!type) {
        cannot(verb, what, "no class named " + class_name);
        return nullptr;
    }
    const StaticFieldInfo* f = type->static_field(field);
    if (!f) cannot(verb, what, class_name + " has no class-wide field " + field);
    return f;
}

// The exact type is tried first. A float read also takes an int, so a field holding 6 gives 6.0,
// but an int read of a field holding 6.0 logs and fails. get_singleton_field has logged its own
// failures, so an empty result is passed on without a second line.
template <class V>
std::optional<V> read_as(const SingletonName& s, const std::string& field, FieldKind wanted) {
    std::optional<FieldValue> value = get_singleton_field(s, field);
    if (!value) return std::nullopt;
    if (auto* v = std::get_if<V>(&*value)) return *v;
    // Left out of the other instantiations, as returning a float where text is wanted would not
    // compile.
    if constexpr (std::is_same_v<V, float>)
        if (auto* i = std::get_if<int>(&*value)) return float(*i);
    cannot("read", singleton_text(s) + "." + field,
           s.class_name + "." + field + " holds " + value_kind_name(*value) + ", not " + field_kind_name(wanted));
    return std::nullopt;
}

}  // namespace

// The tests go from class to field to value to live component, so the status names the first thing
// that is missing.
FoundSingleton find_singleton(const SingletonName& s) {
    Context& context = Context::current();
    const TypeInfo* type = context.types().find(s.class_name);
    if (!type) return {nullptr, SingletonLookup::NoClass};
    const StaticFieldInfo* f = type->static_field(s.field);
    if (!f) return {nullptr, SingletonLookup::NoField};
    FieldValue value = f->get();
    auto* id = std::get_if<ComponentId>(&value);
    if (!id) return {nullptr, SingletonLookup::NotAComponent};
    if (id->is_null()) return {nullptr, SingletonLookup::Null};
    Component* c = context.world().component(*id);
    // A component waiting to be destroyed counts as destroyed even while the world still returns
    // it, so callers do not work on one that is about to go.
    if (!c || c->is_destroy_pending()) return {nullptr, SingletonLookup::Destroyed};
    return {c, SingletonLookup::Found};
}

std::string singleton_problem(const SingletonName& s, SingletonLookup status) {
    // Found has no problem to tell and leaves the switch for the empty text.
    switch (status) {
        case SingletonLookup::Found: break;
        case SingletonLookup::NoClass: return "no class named " + s.class_name;
        case SingletonLookup::NoField: return s.class_name + " has no class-wide field " + s.field;
        case SingletonLookup::NotAComponent: return singleton_text(s) + " does not hold a component";
        case SingletonLookup::Null: return singleton_text(s) + " is null";
        case SingletonLookup::Destroyed: return singleton_text(s) + " is destroyed";
    }
    return {};
}

std::optional<FieldValue> get_field(const Component& c, const std::string& field) {
    return read(on(c, field), c, field);
}

bool set_field(Component& c, const std::string& field, const FieldValue& value) {
    return write(on(c, field), c, field, value);
}

std::optional<FieldValue> get_singleton_field(const SingletonName& s, const std::string& field) {
    Component* c = singleton_for("read", s, field);
    return c ? read(singleton_text(s) + "." + field, *c, field) : std::nullopt;
}

bool set_singleton_field(const SingletonName& s, const std::string& field, const FieldValue& value) {
    Component* c = singleton_for("set", s, field);
    // The && stops at null, so write runs just with a component; singleton_for has logged the
    // reason by then.
    return c && write(singleton_text(s) + "." + field, *c, field, value);
}

std::optional<std::string> get_singleton_text(const SingletonName& s, const std::string& field) {
    return read_as<std::string>(s, field, FieldKind::Text);
}

std::optional<bool> get_singleton_flag(const SingletonName& s, const std::string& field) {
    return read_as<bool>(s, field, FieldKind::Bool);
}

std::optional<int> get_singleton_int(const SingletonName& s, const std::string& field) {
    return read_as<int>(s, field, FieldKind::Int);
}

std::optional<float> get_singleton_number(const SingletonName& s, const std::string& field) {
    return read_as<float>(s, field, FieldKind::Float);
}

std::optional<FieldValue> get_class_field(const std::string& class_name, const std::string& field) {
    const StaticFieldInfo* f = class_field_for("read", class_name, field);
    if (!f) return std::nullopt;
    return f->get();
}

// Goes in the same order as write() does for components: find, check, set. A refused value leaves
// the class field as it was.
bool set_class_field(const std::string& class_name, const std::string& field, const FieldValue& value) {
    const StaticFieldInfo* f = class_field_for("set", class_name, field);
    if (!f) return false;
    const std::string what = class_name + "." + field;
    if (std::string why = misfit(what, f->kind, f->ref_type, value); !why.empty()) {
        cannot("set", what, why);
        return false;
    }
    f->set(value);
    return true;
}

}  // namespace wrapline
