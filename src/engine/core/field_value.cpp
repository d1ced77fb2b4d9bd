/*
 * Describes, checks and prints the loosely typed field value. value_fits decides whether a value
 * may go into a field of a given kind, and the two naming functions supply the words for the error
 * when it may not, drawing on one set of phrases so that both halves of the message match.
 * format_field_value turns a value into text by visiting the alternative it holds. Nothing here
 * keeps state or looks into the world, so references are printed as bare ids.
 */
#include "engine/core/field_value.h"

#include <cstdio>
#include <iterator>

namespace wrapline {

// The phrases stand after a verb, as in "takes a number, given a text", so each brings its own
// article.
const char* field_kind_name(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "a flag (true/false)";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::Text: return "a text";
        case FieldKind::Vec3: return "a vector [x, y, z]";
        case FieldKind::Color: return "a colour \"#rrggbb\"";
        case FieldKind::Rect: return "a rectangle [x, y, w, h]";
        case FieldKind::Object: return "an object reference \"@path\"";
        case FieldKind::Component: return "a component reference \"@path\"";
        case FieldKind::Sprite: return "a sprite name";
        case FieldKind::Material: return "a material name";
        case FieldKind::AudioClip: return "an audio clip name";
        case FieldKind::Controller: return "an animator controller name";
        case FieldKind::DataAsset: return "a data asset name";
        case FieldKind::ObjectList: return "a list of object references";
        case FieldKind::ComponentList: return "a list of component references";
        case FieldKind::SpriteList: return "a list of sprite names";
        case FieldKind::TextList: return "a list of texts";
        case FieldKind::IntList: return "a list of integers";
        case FieldKind::FloatList: return "a list of numbers";
        case FieldKind::Vec3List: return "a list of vectors";
        case FieldKind::Bindings: return "a list of click bindings";
    }
    // Reached just for a number cast to FieldKind that matches no enumerator.
    return "a value";
}

// Several kinds share one alternative, so the answer names the stored type and not its intended
// use: a sprite name comes back as "a text".
const char* value_kind_name(const FieldValue& value) {
    using K = FieldKind;
    // By the alternatives of FieldValue after null.
    static constexpr FieldKind kinds[] = {K::Bool,       K::Int,           K::Float,    K::Text,    K::Vec3,
                                          K::Color,      K::Rect,          K::Object,   K::Component, K::ObjectList,
                                          K::ComponentList, K::TextList,   K::IntList,  K::FloatList, K::Vec3List,
                                          K::Bindings};
    // An alternative added without a table entry stops the build. The check compares the counts
    // and not the order, which must be kept in step with the variant by hand.
    static_assert(std::size(kinds) + 1 == std::variant_size_v<FieldValue>);
    if (value.index() == 0) return "null";
    // Null has index 0 and no entry, hence the shift by one: a value holding an int has index 2
    // and reads kinds[1], "an integer".
    return field_kind_name(kinds[value.index() - 1]);
}

bool value_fits(FieldKind kind, const FieldValue& value) {
    using std::holds_alternative;
    const bool null = holds_alternative<std::monostate>(value);
    switch (kind) {
        case FieldKind::Bool: return holds_alternative<bool>(value);
        case FieldKind::Int: return holds_alternative<int>(value);
        // A number field takes 3 held as an int as well as 3.5. The integer field above has no
        // such allowance, so even 3.0 held as a float does not fit it.
        case FieldKind::Float: return holds_alternative<float>(value) || holds_alternative<int>(value);
        // Asset fields are set by name. Whether an asset of that name exists is not tested here.
        case FieldKind::Text:
        case FieldKind::Sprite:
        case FieldKind::Material:
        case FieldKind::AudioClip:
        case FieldKind::Controller:
        case FieldKind::DataAsset: return holds_alternative<std::string>(value);
        case FieldKind::Vec3: return holds_alternative<Vec3>(value);
        case FieldKind::Color: return holds_alternative<Color>(value);
        case FieldKind::Rect: return holds_alternative<Rect>(value);
        // Null is how a single reference is cleared. The list kinds below refuse null and take an
        // empty vector instead.
        case FieldKind::Object: return null || holds_alternative<ObjectId>(value);
        case FieldKind::Component: return null || holds_alternative<ComponentId>(value);
        case FieldKind::ObjectList: return holds_alternative<std::vector<ObjectId>>(value);
        case FieldKind::ComponentList: return holds_alternative<std::vector<ComponentId>>(value);
        case FieldKind::SpriteList:
        case FieldKind::TextList: return holds_alternative<std::vector<std::string>>(value);
        case FieldKind::IntList: return holds_alternative<std::vector<int>>(value);
        case FieldKind::FloatList: return holds_alternative<std::vector<float>>(value);
        case FieldKind::Vec3List: return holds_alternative<std::vector<Vec3>>(value);
        case FieldKind::Bindings: return holds_alternative<std::vector<Binding>>(value);
    }
    return false;
}

namespace {

// %g keeps six significant digits and drops trailing zeros: 2.50 prints as 2.5 and 1234567 as
// 1.23457e+06. Floats that differ beyond those digits print alike.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The separator goes before each item but the first, so 1 and 2 give [1, 2] and an empty list
// gives []. The callback must return a std::string, since the separator is a plain char pointer
// and + needs a string on one side.
template <class T, class F>
std::string list(const std::vector<T>& items, F&& each) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + each(items[i]);
    return out + "]";
}

// Prints the index alone, so an id with index 7 reads #7.
std::string id_text(ObjectId id) { return id.is_null() ? "null" : "#" + std::to_string(id.index); }

}  // namespace

std::string format_field_value(const FieldValue& value) {
    // A new alternative in FieldValue needs its own overload here; without one the visit fails to
    // compile or picks an overload through an implicit conversion.
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return num(f); }
        // Printed without quotes, so the text null reads the same as a null value.
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vec3 v) const { return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")"; }
        std::string operator()(Color c) const { return format_color(c); }
        std::string operator()(Rect r) const {
            return "[" + num(r.x) + ", " + num(r.y) + ", " + num(r.w) + ", " + num(r.h) + "]";
        }
        std::string operator()(ObjectId id) const { return id_text(id); }
        // The c sets a component apart from an object with the same index: #c7 against #7.
        std::string operator()(ComponentId id) const { return id.is_null() ? "null" : "#c" + std::to_string(id.index); }
        std::string operator()(const std::vector<ObjectId>& v) const { return list(v, id_text); }
        std::string operator()(const std::vector<ComponentId>& v) const {
            return list(v, [](ComponentId id) { return id.is_null() ? std::string("null") : "#c" + std::to_string(id.index); });
        }
        std::string operator()(const std::vector<std::string>& v) const { return list(v, [](const std::string& s) { return s; }); }
        std::string operator()(const std::vector<int>& v) const { return list(v, [](int i) { return std::to_string(i); }); }
        std::string operator()(const std::vector<float>& v) const { return list(v, num); }
        // Captures this to reuse the overload for one vector, so a vector prints the same in a
        // list as alone.
        std::string operator()(const std::vector<Vec3>& v) const { return list(v, [this](Vec3 p) { return (*this)(p); }); }
        // Shows component and call alone, so bindings that differ just in target or argument print
        // alike.
        std::string operator()(const std::vector<Binding>& v) const {
            return list(v, [](const Binding& b) { return b.component + "." + b.call; });
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace wrapline
