#pragma once
// Reflection: every component class lists its fields (in declared order), its
// named operations and its class-wide fields. Scenes, the one-shot timer, the
// scenario runner and cloning all go through these lists by name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/field_value.h"

namespace wrapline {

enum class Access { Scene, Private };

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::string ref_type;  // component type of Component / ComponentList fields
    bool scene_settable = true;
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;
};

enum class ArgKind { None, Bool, Int, Float, Text };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct StaticFieldInfo {
    std::string name;
    FieldKind kind;
    std::string ref_type;
    std::function<FieldValue()> get;
    std::function<void(const FieldValue&)> set;
    std::function<void()> reset;
};

// Which per-frame hooks a type overrides.
enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

struct TypeInfo {
    std::string name;
    std::string base;  // registered base type, for component-typed references
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<StaticFieldInfo> statics;
    unsigned hooks = 0;
    const class TypeRegistry* registry = nullptr;

    const FieldInfo* field(const std::string& n) const;
    const OperationInfo* operation(const std::string& n) const;
    const StaticFieldInfo* static_field(const std::string& n) const;
    // True for the type itself and every registered base.
    bool is_a(const std::string& type_name) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(const char* name, M T::*member, Access access = Access::Scene) {
        using Traits = FieldTraits<M>;
        FieldInfo f;
        f.name = name;
        f.kind = Traits::kind;
        f.ref_type = Traits::ref_type();
        f.scene_settable = access == Access::Scene;
        f.get = [member](const Component& c) { return Traits::to_value(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const FieldValue& v) { Traits::from_value(v, static_cast<T&>(c).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through functions: a value derived from the
    // transform or from the component base rather than kept in a member.
    template <class V, class Get, class Set>
    TypeBuilder& property(const char* name, Get get, Set set, Access access = Access::Scene) {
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
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& op(const char* name, void (T::*fn)()) {
        return add_op(name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(int)) {
        return add_op(name, ArgKind::Int, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(float)) {
        return add_op(name, ArgKind::Float, [fn](Component& c, const OpArg& a) {
            float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                      : std::holds_alternative<int>(a) ? float(std::get<int>(a)) : 0.0f;
            (static_cast<T&>(c).*fn)(v);
        });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(bool)) {
        return add_op(name, ArgKind::Bool, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) && std::get<bool>(a));
        });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(std::string)) {
        return add_op(name, ArgKind::Text, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : "");
        });
    }

    // A class-wide field; a new app context puts it back to `initial`.
    template <class M>
    TypeBuilder& static_field(const char* name, M* storage, M initial = M{}) {
        using Traits = FieldTraits<M>;
        StaticFieldInfo f;
        f.name = name;
        f.kind = Traits::kind;
        f.ref_type = Traits::ref_type();
        f.get = [storage]() { return Traits::to_value(*storage); };
        f.set = [storage](const FieldValue& v) { Traits::from_value(v, *storage); };
        f.reset = [storage, initial]() { *storage = initial; };
        info_.statics.push_back(std::move(f));
        return *this;
    }

private:
    TypeBuilder& add_op(const char* name, ArgKind arg, std::function<void(Component&, const OpArg&)> call) {
        info_.operations.push_back({name, arg, std::move(call)});
        return *this;
    }
    TypeInfo& info_;
};

template <class T, class B>
constexpr bool overrides_hook(void (B::*)()) {
    return !std::is_same_v<B, Component>;
}

class TypeRegistry {
public:
    // Registers a concrete component class. T provides `kTypeName`, and
    // optionally `static void reflect(TypeBuilder<T>&)` and `using Base = ...`.
    template <class T>
    TypeInfo& add() {
        TypeInfo& info = add_type<T>();
        if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
        return info;
    }

    const TypeInfo* find(const std::string& name) const;
    std::vector<const TypeInfo*> all() const;
    // Puts every class-wide field back to its default.
    void reset_statics() const;

private:
    template <class T>
    TypeInfo& add_type() {
        auto info = std::make_unique<TypeInfo>();
        info->name = T::kTypeName;
        info->registry = this;
        if constexpr (requires { typename T::Base; }) info->base = T::Base::kTypeName;
        if (overrides_hook<T>(&T::update)) info->hooks |= kHookUpdate;
        if (overrides_hook<T>(&T::late_update)) info->hooks |= kHookLateUpdate;
        if (overrides_hook<T>(&T::fixed_update)) info->hooks |= kHookFixedUpdate;
        if constexpr (requires { typename T::Base; }) {
            // The base's fields come first, as in declared order.
            TypeBuilder<typename T::Base> base_builder(*info);
            if constexpr (requires { T::Base::reflect(base_builder); }) T::Base::reflect(base_builder);
        }
        TypeBuilder<T> builder(*info);
        if constexpr (requires { T::reflect(builder); }) T::reflect(builder);
        TypeInfo& ref = *info;
        types_[info->name] = std::move(info);
        return ref;
    }

    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
};

}  // namespace wrapline
