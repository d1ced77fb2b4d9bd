/*
 * Gives each supported field type a specialization that tells its kind, the component type it
 * refers to and both conversions, all chosen at compile time. to_value copies the member into a
 * FieldValue, and from_value writes it back, leaving the member unchanged when the value holds a
 * type it does not handle. That case is not reported, so a caller that needs an error must test
 * the value beforehand with value_fits. Lists are replaced whole, not merged.
 */
#pragma once
// Maps a field's C++ type to its kind and to and from FieldValue.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/asset_types.h"
#include "engine/core/field_value.h"
#include "engine/core/refs.h"

namespace wrapline {

// Declared without a body, so a field whose type has no specialization fails to compile. The
// second parameter leaves room for specializations that depend on a condition.
template <class M, class = void>
struct FieldTraits;

// For types that are themselves an alternative of FieldValue, so to_value is a plain copy.
// ref_type is empty because there is no component type to check.
template <class M, FieldKind K>
struct PlainTraits {
    static constexpr FieldKind kind = K;
    static std::string ref_type() { return {}; }
    static FieldValue to_value(const M& v) { return v; }
    static void from_value(const FieldValue& v, M& out) {
        // get_if gives null for another alternative, so out keeps its old value.
        if (auto* p = std::get_if<M>(&v)) out = *p;
    }
};

template <> struct FieldTraits<bool> : PlainTraits<bool, FieldKind::Bool> {};
template <> struct FieldTraits<Vec3> : PlainTraits<Vec3, FieldKind::Vec3> {};
template <> struct FieldTraits<Color> : PlainTraits<Color, FieldKind::Color> {};
template <> struct FieldTraits<Rect> : PlainTraits<Rect, FieldKind::Rect> {};
template <> struct FieldTraits<std::string> : PlainTraits<std::string, FieldKind::Text> {};
template <> struct FieldTraits<std::vector<std::string>> : PlainTraits<std::vector<std::string>, FieldKind::TextList> {};
template <> struct FieldTraits<std::vector<int>> : PlainTraits<std::vector<int>, FieldKind::IntList> {};
template <> struct FieldTraits<std::vector<float>> : PlainTraits<std::vector<float>, FieldKind::FloatList> {};
template <> struct FieldTraits<std::vector<Vec3>> : PlainTraits<std::vector<Vec3>, FieldKind::Vec3List> {};
template <> struct FieldTraits<std::vector<Binding>> : PlainTraits<std::vector<Binding>, FieldKind::Bindings> {};

// Numbers convert between int and float, as a scene file may write either.
template <>
struct FieldTraits<int> : PlainTraits<int, FieldKind::Int> {
    // Hides the base version, which would take an int alone. The cast drops the fraction, so 2.9
    // gives 2 and -2.9 gives -2. value_fits refuses a float for an integer field, so this branch
    // matters to callers that skip that check.
    static void from_value(const FieldValue& v, int& out) {
        if (auto* i = std::get_if<int>(&v)) out = *i;
        else if (auto* f = std::get_if<float>(&v)) out = int(*f);
    }
};
template <>
struct FieldTraits<float> : PlainTraits<float, FieldKind::Float> {
    // A large int may be rounded, as a float holds 24 significant bits: 16777217 becomes 16777216.
    static void from_value(const FieldValue& v, float& out) {
        if (auto* f = std::get_if<float>(&v)) out = *f;
        else if (auto* i = std::get_if<int>(&v)) out = float(*i);
    }
};

// Just the name travels, as text, and from_value sets nothing but the name. The kind is what tells
// a sprite name from a material name or plain text.
template <class A, FieldKind K>
struct NamedAssetTraits {
    static constexpr FieldKind kind = K;
    static std::string ref_type() { return {}; }
    static FieldValue to_value(const A& v) { return v.name; }
    static void from_value(const FieldValue& v, A& out) {
        if (auto* p = std::get_if<std::string>(&v)) out.name = *p;
    }
};

template <> struct FieldTraits<Sprite> : NamedAssetTraits<Sprite, FieldKind::Sprite> {};
template <> struct FieldTraits<Material> : NamedAssetTraits<Material, FieldKind::Material> {};
template <> struct FieldTraits<AudioClip> : NamedAssetTraits<AudioClip, FieldKind::AudioClip> {};
template <> struct FieldTraits<AnimatorController> : NamedAssetTraits<AnimatorController, FieldKind::Controller> {};

template <>
struct FieldTraits<std::vector<Sprite>> {
    static constexpr FieldKind kind = FieldKind::SpriteList;
    static std::string ref_type() { return {}; }
    // Goes out as the same alternative a text list uses; the kind keeps the two apart.
    static FieldValue to_value(const std::vector<Sprite>& v) {
        std::vector<std::string> names;
        for (auto& s : v) names.push_back(s.name);
        return names;
    }
    static void from_value(const FieldValue& v, std::vector<Sprite>& out) {
        if (auto* p = std::get_if<std::vector<std::string>>(&v)) {
            // The sprites are rebuilt from their names alone, so nothing else of the old elements
            // survives.
            out.clear();
            for (auto& n : *p) out.push_back({n});
        }
    }
};

template <>
struct FieldTraits<ObjectRef> {
    static constexpr FieldKind kind = FieldKind::Object;
    static std::string ref_type() { return {}; }
    // An empty reference goes out as an ObjectId and not as the null alternative; from_value
    // accepts either form.
    static FieldValue to_value(const ObjectRef& v) { return v.id(); }
    static void from_value(const FieldValue& v, ObjectRef& out) {
        if (auto* p = std::get_if<ObjectId>(&v)) out = ObjectRef(*p);
        else if (std::holds_alternative<std::monostate>(v)) out = ObjectRef();
    }
};

template <>
struct FieldTraits<std::vector<ObjectRef>> {
    static constexpr FieldKind kind = FieldKind::ObjectList;
    static std::string ref_type() { return {}; }
    static FieldValue to_value(const std::vector<ObjectRef>& v) {
        // Empty references are not skipped, so an element has the same index on both sides.
        std::vector<ObjectId> ids;
        for (auto& r : v) ids.push_back(r.id());
        return ids;
    }
    static void from_value(const FieldValue& v, std::vector<ObjectRef>& out) {
        // The null alternative does not clear the list, unlike the single reference above; an
        // empty vector does.
        if (auto* p = std::get_if<std::vector<ObjectId>>(&v)) {
            out.clear();
            for (auto id : *p) out.emplace_back(id);
        }
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Component;
    // Names the component type a write has to match. from_value does not test it and wraps the id
    // as given; misfit in field_access.cpp compares it with the component the id resolves to.
    static std::string ref_type() { return T::kTypeName; }
    static FieldValue to_value(const Ref<T>& v) { return v.id(); }
    static void from_value(const FieldValue& v, Ref<T>& out) {
        if (auto* p = std::get_if<ComponentId>(&v)) out = Ref<T>(*p);
        else if (std::holds_alternative<std::monostate>(v)) out = Ref<T>();
    }
};

template <class T>
struct FieldTraits<std::vector<Ref<T>>> {
    static constexpr FieldKind kind = FieldKind::ComponentList;
    // The type of one element, which misfit applies to the ids in the list one by one.
    static std::string ref_type() { return T::kTypeName; }
    static FieldValue to_value(const std::vector<Ref<T>>& v) {
        std::vector<ComponentId> ids;
        for (auto& r : v) ids.push_back(r.id());
        return ids;
    }
    static void from_value(const FieldValue& v, std::vector<Ref<T>>& out) {
        if (auto* p = std::get_if<std::vector<ComponentId>>(&v)) {
            out.clear();
            // Ref<T> and ComponentId are different types, so the vector cannot be assigned whole
            // and a Ref is built from each id.
            for (auto id : *p) out.emplace_back(id);
        }
    }
};

}  // namespace wrapline
