#pragma once
// Reflected fields backed by functions rather than a member: values derived
// from the transform (a UI element's rect) or from the component base (an
// animator's enabled flag). Added to a type after it is registered.

#include <string>

#include "platform/type_registry.h"

namespace wrapline {

template <class V, class T, class Get, class Set>
FieldInfo make_property(const char* name, Get get, Set set, Access access = Access::Scene) {
    using Traits = FieldTraits<V>;
    FieldInfo f;
    f.name = name;
    f.kind = Traits::kind;
    f.ref_type = Traits::ref_type();
    f.scene_settable = access == Access::Scene;
    f.get = [get](const Component& c) { return Traits::to_value(get(static_cast<const T&>(c))); };
    f.set = [get, set](Component& c, const FieldValue& v) {
        // A value of the wrong type leaves the property as it was.
        V value = get(static_cast<const T&>(c));
        Traits::from_value(v, value);
        set(static_cast<T&>(c), value);
    };
    return f;
}

// Puts `field` at `index` of the type's field list (clamped to its end).
inline void insert_field(TypeInfo& info, FieldInfo field, size_t index) {
    if (index > info.fields.size()) index = info.fields.size();
    info.fields.insert(info.fields.begin() + long(index), std::move(field));
}

}  // namespace wrapline
