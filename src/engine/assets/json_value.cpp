/*
 * Turns a JSON value into the C++ value a field of a given kind holds, or into nothing when the
 * two do not fit. A switch on the kind picks small checkers for type and range, and the conversion
 * runs after they agree, so a bad value is reported by an empty result, not by an exception from
 * the JSON library. Lists reuse the same checkers item by item.
 */
#include "engine/assets/json_value.h"

#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>

namespace wrapline {

using nlohmann::json;

namespace {

// A number a float field holds: 1e300 would turn into infinity there.
bool is_float(const json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return d >= -FLT_MAX && d <= FLT_MAX;
}

// The unsigned case comes first because the parser stores non-negative whole numbers as unsigned,
// and a huge one read as signed would wrap to a negative and pass. So 3000000000 is refused for
// exceeding INT_MAX, and 3.0 is refused too, since it is stored as a floating-point number.
bool is_int(const json& v) {
    if (v.is_number_unsigned()) return v.get<json::number_unsigned_t>() <= json::number_unsigned_t(INT_MAX);
    return v.is_number_integer() && v.get<json::number_integer_t>() >= INT_MIN &&
           v.get<json::number_integer_t>() <= INT_MAX;
}

// True for an array of min to max items that each fit a float; callers rely on it before indexing.
bool numbers(const json& v, size_t min, size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (auto& n : v)
        if (!is_float(n)) return false;
    return true;
}

// Two numbers are enough: [4, 5] reads as (4, 5, 0).
std::optional<Vec3> vec3(const json& v) {
    if (!numbers(v, 2, 3)) return std::nullopt;
    return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

// Every item read by `item`, or empty when one does not read.
template <class T, class F>
std::optional<FieldValue> list(const json& v, F&& item) {
    if (!v.is_array()) return std::nullopt;
    std::vector<T> out;
    for (auto& x : v) {
        std::optional<T> one = item(x);
        // One bad item refuses the whole list, so [1, "x", 3] gives nothing, not a shortened list
        // with shifted positions. An empty array is a valid empty list.
        if (!one) return std::nullopt;
        out.push_back(std::move(*one));
    }
    return out;
}

std::optional<std::string> text(const json& x) {
    return x.is_string() ? std::optional<std::string>(x.get<std::string>()) : std::nullopt;
}

}  // namespace

// Must agree with the kinds the switch below leaves unread; a new reference kind belongs in both
// places.
bool is_plain_kind(FieldKind kind) {
    switch (kind) {
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::ObjectList:
        case FieldKind::ComponentList:
        case FieldKind::Bindings: return false;
        default: return true;
    }
}

std::optional<FieldValue> plain_value_from_json(FieldKind kind, const json& v) {
    switch (kind) {
        case FieldKind::Bool:
            if (v.is_boolean()) return v.get<bool>();
            break;
        case FieldKind::Int:
            if (is_int(v)) return v.get<int>();
            break;
        case FieldKind::Float:
            if (is_float(v)) return v.get<float>();
            break;
        // An empty optional string converts to an empty result, so a non-string needs no check of
        // its own here.
        case FieldKind::Text: return text(v);
        case FieldKind::Vec3:
            if (auto p = vec3(v)) return *p;
            break;
        case FieldKind::Color: {
            Color c;
            if (v.is_string() && parse_color(v.get<std::string>(), c)) return c;
            break;
        }
        case FieldKind::Rect:
            if (numbers(v, 4, 4)) return Rect{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
            break;
        case FieldKind::Sprite:
        case FieldKind::Material:
        case FieldKind::AudioClip:
        case FieldKind::Controller:
        case FieldKind::DataAsset:
            // Null becomes the empty name, meaning no asset. This holds for single names only; a
            // null inside a sprite list refuses the list.
            if (v.is_null()) return std::string();
            return text(v);
        case FieldKind::SpriteList:
        case FieldKind::TextList: return list<std::string>(v, text);
        case FieldKind::IntList:
            return list<int>(v, [](const json& x) { return is_int(x) ? std::optional<int>(x.get<int>()) : std::nullopt; });
        case FieldKind::FloatList:
            return list<float>(v, [](const json& x) { return is_float(x) ? std::optional<float>(x.get<float>()) : std::nullopt; });
        case FieldKind::Vec3List: return list<Vec3>(v, vec3);
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::ObjectList:
        case FieldKind::ComponentList:
        case FieldKind::Bindings: break;
    }
    // Reached by the failed checks that break out above and by the reference kinds.
    return std::nullopt;
}

}  // namespace wrapline
