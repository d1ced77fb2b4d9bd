#pragma once
// Reflection: every component class lists its fields (in declared order), its
// named operations and its class-wide fields. Scenes, the one-shot timer, the
// scenario runner and cloning all go through these lists by name.

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// A named operation taking no argument or one. One name may carry both (an
// overload by argument count); callers pick by the count they have.
struct OperationInfo {
    std::string name;
    std::optional<FieldKind> arg;  // the argument's kind; empty when it takes none
    std::string arg_ref_type;      // component type of a Component / ComponentList argument
    std::function<void(Component&, const OpArg&)> call;
    size_t arg_count() const { return arg ? 1 : 0; }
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
    // The operation of that name taking `arg_count` arguments (0 or 1).
    const OperationInfo* operation(const std::string& n, size_t arg_count) const;
    // The first one registered under the name, whatever it takes.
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
        return add_op({name, std::nullopt, {}, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    }
    // One argument of any type a field may have. Where a class also has the
    // operation without one, name the argument type: op<bool>("Show", &T::Show).
    // A missing or ill-typed argument arrives as the type's default.
    template <class A>
    TypeBuilder& op(const char* name, void (T::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        using Traits = FieldTraits<V>;
        return add_op({name, Traits::kind, Traits::ref_type(), [fn](Component& c, const OpArg& a) {
                           V value{};
                           if (a) Traits::from_value(*a, value);
                           (static_cast<T&>(c).*fn)(std::move(value));
                       }});
    }

    // A class-wide field; a new app context puts it back to `initial`. Game
    // classes keep theirs `thread_local`, as the one context is per thread:
    // the storage is taken on the thread whose context registers it.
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
    TypeBuilder& add_op(OperationInfo op) {
        assert(!info_.operation(op.name, op.arg_count()) && "one operation per name and argument count");
        info_.operations.push_back(std::move(op));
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
