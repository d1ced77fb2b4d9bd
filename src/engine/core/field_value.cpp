#include "engine/core/field_value.h"

#include <cstdio>

namespace wrapline {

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
    return "a value";
}

namespace {

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

template <class T, class F>
std::string list(const std::vector<T>& items, F&& each) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + each(items[i]);
    return out + "]";
}

std::string id_text(ObjectId id) { return id.is_null() ? "null" : "#" + std::to_string(id.index); }

}  // namespace

std::string format_field_value(const FieldValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return num(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vec3 v) const { return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")"; }
        std::string operator()(Color c) const { return format_color(c); }
        std::string operator()(Rect r) const {
            return "[" + num(r.x) + ", " + num(r.y) + ", " + num(r.w) + ", " + num(r.h) + "]";
        }
        std::string operator()(ObjectId id) const { return id_text(id); }
        std::string operator()(ComponentId id) const { return id.is_null() ? "null" : "#c" + std::to_string(id.index); }
        std::string operator()(const std::vector<ObjectId>& v) const { return list(v, id_text); }
        std::string operator()(const std::vector<ComponentId>& v) const {
            return list(v, [](ComponentId id) { return id.is_null() ? std::string("null") : "#c" + std::to_string(id.index); });
        }
        std::string operator()(const std::vector<std::string>& v) const { return list(v, [](const std::string& s) { return s; }); }
        std::string operator()(const std::vector<int>& v) const { return list(v, [](int i) { return std::to_string(i); }); }
        std::string operator()(const std::vector<float>& v) const { return list(v, num); }
        std::string operator()(const std::vector<Vec3>& v) const { return list(v, [this](Vec3 p) { return (*this)(p); }); }
        std::string operator()(const std::vector<Binding>& v) const {
            return list(v, [](const Binding& b) { return b.component + "." + b.call; });
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace wrapline
