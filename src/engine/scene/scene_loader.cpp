#include "engine/scene/scene_loader.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"

namespace wrapline {

using nlohmann::json;

std::string ParsedScene::first_error() const {
    for (auto& p : problems)
        if (p.error) return p.message;
    return {};
}

namespace {

// Thrown inside the parser only; caught at its edge and turned into a problem.
struct ParseError {
    std::string message;
};

// Where in the file a value sits; the text is built only for a message.
struct Where {
    const std::string* file = nullptr;
    const std::string* object = nullptr;
    const std::string* component = nullptr;
    const std::string* field = nullptr;
    const char* key = nullptr;
    int index = -1;

    Where at_key(const char* k) const {
        Where w = *this;
        w.key = k;
        return w;
    }
    Where at_index(int i) const {
        Where w = *this;
        w.index = i;
        return w;
    }
    std::string text() const {
        std::string out = *file;
        if (object) out += ": object '" + *object + "'";
        if (component) out += ", component '" + *component + "'";
        if (field) out += ", field '" + *field + "'";
        if (index >= 0) out += "[" + std::to_string(index) + "]";
        if (key) out += std::string(object ? ", \"" : ": \"") + key + "\"";
        return out;
    }
};

class Parser {
public:
    Parser(const TypeRegistry& types, const Assets& assets, std::vector<SceneProblem>& problems,
           std::set<std::string> prefab_stack)
        : types_(types), assets_(assets), problems_(problems), prefab_stack_(std::move(prefab_stack)) {}

    std::unique_ptr<SceneDoc> parse_scene(const json& root, const std::string& file) {
        auto doc = std::make_unique<SceneDoc>();
        doc->file = file;
        doc_ = doc.get();
        if (!root.is_object()) fail(file + ": a scene file holds one JSON object");
        for (auto& [key, value] : root.items()) {
            if (key == "name") {
                doc->name = expect_string(value, Where{&doc->file}.at_key("name"));
            } else if (key == "objects") {
                if (!value.is_array()) fail(file + ": \"objects\" must be a list");
                for (auto& o : value) doc->roots.push_back(parse_object(o, ""));
            } else if (key == "gravity") {
                doc->gravity = to_vec3(value, Where{&doc->file}.at_key("gravity"));
            } else {
                fail(file + ": unknown scene key \"" + key + "\"");
            }
        }
        resolve(*doc);
        return doc;
    }

    // A prefab file is one object tree.
    std::unique_ptr<SceneDoc> parse_prefab(const json& root, const std::string& file) {
        auto doc = std::make_unique<SceneDoc>();
        doc->file = file;
        doc_ = doc.get();
        doc->roots.push_back(parse_object(root, ""));
        resolve(*doc);
        return doc;
    }

private:
    [[noreturn]] void fail(const std::string& message) { throw ParseError{message}; }

    std::string where(const std::string& object_path, const std::string& component = "",
                      const std::string& field = "") const {
        std::string out = doc_->file + ": object '" + object_path + "'";
        if (!component.empty()) out += ", component '" + component + "'";
        if (!field.empty()) out += ", field '" + field + "'";
        return out;
    }

    std::string expect_string(const json& v, const Where& at) {
        if (!v.is_string()) fail(at.text() + ": expected a text, found " + describe(v));
        return v.get<std::string>();
    }

    static std::string describe(const json& v) {
        std::string d = v.dump();
        if (d.size() > 40) d = d.substr(0, 37) + "...";
        return d;
    }

    Vec3 to_vec3(const json& v, const Where& at) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            fail(at.text() + ": expected a vector [x, y, z], found " + describe(v));
        for (auto& n : v)
            if (!n.is_number()) fail(at.text() + ": expected a vector [x, y, z], found " + describe(v));
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    }

    std::unique_ptr<ObjectSpec> parse_object(const json& o, const std::string& parent_path) {
        auto desc = std::make_unique<ObjectSpec>();
        auto under = [&] {
            return doc_->file + ": object under '" + (parent_path.empty() ? "(root)" : parent_path) + "'";
        };
        if (!o.is_object()) fail(under() + ": expected an object, found " + describe(o));
        auto name = o.find("name");
        if (name == o.end()) fail(under() + ": an object needs a \"name\"");
        if (!name->is_string()) fail(under() + ": \"name\": expected a text, found " + describe(*name));
        desc->name = name->get<std::string>();
        desc->path = parent_path.empty() ? desc->name : parent_path + "/" + desc->name;
        const Where here{&doc_->file, &desc->path};
        auto flag = [&](const json& value, const char* key) {
            if (!value.is_boolean()) fail(here.at_key(key).text() + ": expected true or false, found " + describe(value));
            return value.get<bool>();
        };
        for (auto& [key, value] : o.items()) {
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "tag") desc->tag = expect_string(value, here.at_key("tag"));
            else if (key == "position") desc->position = to_vec3(value, here.at_key("position"));
            else if (key == "rotation") desc->rotation = to_vec3(value, here.at_key("rotation"));
            else if (key == "scale") desc->scale = to_vec3(value, here.at_key("scale"));
            else if (key == "active") desc->active = flag(value, "active");
            else if (key == "keepAlive") {
                desc->keep_alive = flag(value, "keepAlive");
                if (!parent_path.empty()) fail(here.at_key("keepAlive").text() + ": only a root object can be kept alive");
            } else {
                fail(here.text() + ": unknown object key \"" + key + "\"");
            }
        }
        if (auto it = o.find("components"); it != o.end()) {
            if (!it->is_array()) fail(here.text() + ": \"components\" must be a list");
            for (auto& c : *it) desc->components.push_back(parse_component(c, *desc));
        }
        if (auto it = o.find("children"); it != o.end()) {
            if (!it->is_array()) fail(here.text() + ": \"children\" must be a list");
            for (auto& c : *it) desc->children.push_back(parse_object(c, desc->path));
        }
        return desc;
    }

    ComponentSpec parse_component(const json& c, const ObjectSpec& owner) {
        ComponentSpec desc;
        Where at{&doc_->file, &owner.path};
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(at.text() + ": a component needs a \"type\" text");
        const std::string& type_name = c["type"].get_ref<const std::string&>();
        at.component = &type_name;
        desc.type = types_.find(type_name);
        if (!desc.type || !desc.type->create) fail(at.text() + ": unknown component type");
        for (auto& [key, value] : c.items()) {
            if (key == "type") continue;
            Where field_at = at;
            field_at.field = &key;
            if (key == "enabled") {
                if (!value.is_boolean()) fail(field_at.text() + ": expected true or false");
                desc.enabled = value.get<bool>();
                continue;
            }
            const FieldInfo* field = desc.type->field(key);
            if (!field) fail(field_at.text() + ": unknown field");
            if (!field->scene_settable) fail(field_at.text() + ": not set by scenes");
            desc.fields.push_back(parse_field(*field, value, field_at));
        }
        return desc;
    }

    void expect_kind(bool ok, const FieldInfo& f, const json& v, const Where& at) {
        if (!ok) fail(at.text() + ": expected " + field_kind_name(f.kind) + ", found " + describe(v));
    }

    void check_asset(FieldKind kind, const std::string& name, const Where& at) {
        if (name.empty() || assets_.has(kind, name)) return;
        const char* what = kind == FieldKind::Material ? "material"
                           : kind == FieldKind::AudioClip ? "sound"
                           : kind == FieldKind::Controller ? "animator controller"
                                                           : "sprite";
        problems_.push_back({false, at.text() + ": no " + std::string(what) + " named '" + name +
                                        "' in content/ (shown as a placeholder)"});
    }

    // A reference: "@path", null, or {"prefab": name} where objects are taken.
    void parse_ref(const json& v, FieldSpec& out, bool prefab_allowed, const FieldInfo& f, const Where& at) {
        if (v.is_null()) {
            out.paths.emplace_back();
            out.prefab_names.emplace_back();
            return;
        }
        if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '@') {
            out.paths.push_back(v.get<std::string>().substr(1));
            out.prefab_names.emplace_back();
            return;
        }
        if (prefab_allowed && v.is_object() && v.size() == 1 && v.contains("prefab") && v["prefab"].is_string()) {
            std::string name = v["prefab"].get<std::string>();
            load_prefab(name, at);
            out.paths.emplace_back();
            out.prefab_names.push_back(name);
            return;
        }
        expect_kind(false, f, v, at);
    }

    void load_prefab(const std::string& name, const Where& at) {
        if (doc_->prefabs.count(name)) return;
        if (!assets_.has(FieldKind::Object, name)) fail(at.text() + ": no prefab named '" + name + "' in content/prefabs");
        if (prefab_stack_.count(name)) fail(at.text() + ": prefab '" + name + "' contains itself");
        const std::string path = assets_.prefab_path(name);
        std::ifstream in(path);
        json root;
        try {
            root = json::parse(in);
        } catch (const json::exception& e) {
            fail(path + ": not valid JSON: " + e.what());
        }
        auto stack = prefab_stack_;
        stack.insert(name);
        Parser nested(types_, assets_, problems_, stack);
        doc_->prefabs[name] = nested.parse_prefab(root, path);
    }

    FieldSpec parse_field(const FieldInfo& f, const json& v, const Where& at) {
        FieldSpec out;
        out.field = &f;
        auto numbers = [&](size_t n) {
            bool ok = v.is_array() && v.size() == n;
            if (ok)
                for (auto& x : v) ok = ok && x.is_number();
            return ok;
        };
        switch (f.kind) {
            case FieldKind::Bool: expect_kind(v.is_boolean(), f, v, at); out.plain = v.get<bool>(); break;
            case FieldKind::Int: expect_kind(v.is_number_integer(), f, v, at); out.plain = v.get<int>(); break;
            case FieldKind::Float: expect_kind(v.is_number(), f, v, at); out.plain = v.get<float>(); break;
            case FieldKind::Text: expect_kind(v.is_string(), f, v, at); out.plain = v.get<std::string>(); break;
            case FieldKind::Vec3: out.plain = to_vec3(v, at); break;
            case FieldKind::Color: {
                Color c;
                expect_kind(v.is_string() && parse_color(v.get<std::string>(), c), f, v, at);
                out.plain = c;
                break;
            }
            case FieldKind::Rect:
                expect_kind(numbers(4), f, v, at);
                out.plain = Rect{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
                break;
            case FieldKind::Sprite:
            case FieldKind::Material:
            case FieldKind::AudioClip:
            case FieldKind::Controller:
            case FieldKind::DataAsset: {
                expect_kind(v.is_string() || v.is_null(), f, v, at);
                std::string name = v.is_null() ? "" : v.get<std::string>();
                check_asset(f.kind, name, at);
                out.plain = name;
                break;
            }
            case FieldKind::Object: parse_ref(v, out, true, f, at); break;
            case FieldKind::Component: parse_ref(v, out, false, f, at); break;
            case FieldKind::ObjectList:
            case FieldKind::ComponentList:
                expect_kind(v.is_array(), f, v, at);
                for (size_t i = 0; i < v.size(); ++i)
                    parse_ref(v[i], out, f.kind == FieldKind::ObjectList, f, at.at_index(int(i)));
                break;
            case FieldKind::SpriteList:
            case FieldKind::TextList: {
                expect_kind(v.is_array(), f, v, at);
                std::vector<std::string> names;
                for (auto& x : v) {
                    expect_kind(x.is_string(), f, v, at);
                    names.push_back(x.get<std::string>());
                    if (f.kind == FieldKind::SpriteList) check_asset(FieldKind::Sprite, names.back(), at);
                }
                out.plain = names;
                break;
            }
            case FieldKind::IntList: {
                expect_kind(v.is_array(), f, v, at);
                std::vector<int> items;
                for (auto& x : v) {
                    expect_kind(x.is_number_integer(), f, v, at);
                    items.push_back(x.get<int>());
                }
                out.plain = items;
                break;
            }
            case FieldKind::FloatList: {
                expect_kind(v.is_array(), f, v, at);
                std::vector<float> items;
                for (auto& x : v) {
                    expect_kind(x.is_number(), f, v, at);
                    items.push_back(x.get<float>());
                }
                out.plain = items;
                break;
            }
            case FieldKind::Vec3List: {
                expect_kind(v.is_array(), f, v, at);
                std::vector<Vec3> items;
                for (auto& x : v) items.push_back(to_vec3(x, at));
                out.plain = items;
                break;
            }
            case FieldKind::Bindings:
                expect_kind(v.is_array(), f, v, at);
                for (auto& b : v) out.bindings.push_back(parse_binding(b, out, at));
                break;
        }
        return out;
    }

    BindingSpec parse_binding(const json& b, FieldSpec& out, const Where& at) {
        if (!b.is_object()) fail(at.text() + ": a binding is an object {target, component, call, arg}");
        for (auto& [key, value] : b.items())
            if (key != "target" && key != "component" && key != "call" && key != "arg")
                fail(at.text() + ": unknown binding key \"" + key + "\"");
        BindingSpec desc;
        std::string target = b.contains("target") ? expect_string(b["target"], at.at_key("target")) : "";
        if (target.empty() || target[0] != '@') fail(at.text() + ": a binding's target is an \"@path\"");
        out.binding_paths.push_back(target.substr(1));
        desc.component = b.contains("component") ? expect_string(b["component"], at.at_key("component")) : "";
        desc.call = b.contains("call") ? expect_string(b["call"], at.at_key("call")) : "";
        const TypeInfo* type = types_.find(desc.component);
        if (!type) fail(at.text() + ": unknown component type '" + desc.component + "' in a binding");
        const OperationInfo* op = type->operation(desc.call);
        if (!op) fail(at.text() + ": unknown operation '" + desc.call + "' on " + desc.component);
        if (auto it = b.find("arg"); it != b.end()) {
            const json& a = *it;
            bool ok = (op->arg == ArgKind::Int && a.is_number_integer()) ||
                      (op->arg == ArgKind::Float && a.is_number()) || (op->arg == ArgKind::Bool && a.is_boolean()) ||
                      (op->arg == ArgKind::Text && a.is_string());
            if (!ok) fail(at.text() + ": operation " + desc.component + "." + desc.call + " takes no such argument: " + describe(a));
            if (a.is_boolean()) desc.arg = a.get<bool>();
            else if (a.is_number_integer() && op->arg == ArgKind::Int) desc.arg = a.get<int>();
            else if (a.is_number()) desc.arg = a.get<float>();
            else desc.arg = a.get<std::string>();
        } else if (op->arg != ArgKind::None) {
            fail(at.text() + ": operation " + desc.component + "." + desc.call + " needs an \"arg\"");
        }
        return desc;
    }

    // Second pass: every "@path" must name an object of this document, and a
    // component reference an object that carries such a component.
    void resolve(SceneDoc& doc) {
        std::unordered_map<std::string, const ObjectSpec*> by_path;
        std::function<void(const ObjectSpec&)> index = [&](const ObjectSpec& o) {
            by_path.emplace(o.path, &o);
            for (auto& c : o.children) index(*c);
        };
        for (auto& r : doc.roots) index(*r);
        auto lookup = [&](const std::string& path, const std::string& context) {
            auto it = by_path.find(path);
            if (it == by_path.end()) fail(context + ": no object at '@" + path + "'");
            return it->second;
        };
        std::function<void(ObjectSpec&)> visit = [&](ObjectSpec& o) {
            for (auto& c : o.components) {
                for (auto& f : c.fields) {
                    const std::string context = where(o.path, c.type->name, f.field->name);  // once a field
                    for (size_t i = 0; i < f.paths.size(); ++i) {
                        RefTarget t;
                        if (!f.prefab_names[i].empty()) {
                            t.prefab = doc.prefabs.at(f.prefab_names[i]).get();
                        } else if (!f.paths[i].empty()) {
                            t.object = lookup(f.paths[i], context);
                            if (!f.field->ref_type.empty() && !carries(*t.object, f.field->ref_type))
                                fail(context + ": object '" + f.paths[i] + "' has no " + f.field->ref_type);
                        }
                        f.refs.push_back(t);
                    }
                    for (size_t i = 0; i < f.bindings.size(); ++i) {
                        f.bindings[i].target = lookup(f.binding_paths[i], context);
                        if (!carries(*f.bindings[i].target, f.bindings[i].component))
                            fail(context + ": object '" + f.binding_paths[i] + "' has no " + f.bindings[i].component);
                    }
                }
            }
            for (auto& child : o.children) visit(*child);
        };
        for (auto& r : doc.roots) visit(*r);
    }

    static bool carries(const ObjectSpec& o, const std::string& type) {
        for (auto& c : o.components)
            if (c.type->is_a(type)) return true;
        return false;
    }

    const TypeRegistry& types_;
    const Assets& assets_;
    std::vector<SceneProblem>& problems_;
    std::set<std::string> prefab_stack_;
    SceneDoc* doc_ = nullptr;
};

}  // namespace

SceneLoader::SceneLoader(const TypeRegistry& types, const Assets& assets) : types_(types), assets_(assets) {}

ParsedScene SceneLoader::parse_file(const std::string& path) const {
    std::ifstream in(path);
    if (!in) {
        ParsedScene out;
        out.problems.push_back({true, path + ": cannot open the scene file"});
        return out;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse_text(text.str(), path);
}

ParsedScene SceneLoader::parse_text(const std::string& text, const std::string& path) const {
    ParsedScene out;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        out.problems.push_back({true, path + ": not valid JSON: " + e.what()});
        return out;
    }
    try {
        Parser parser(types_, assets_, out.problems, {});
        out.doc = parser.parse_scene(root, path);
    } catch (const ParseError& e) {
        out.problems.push_back({true, e.message});
        out.doc.reset();
    } catch (const json::exception& e) {
        out.problems.push_back({true, path + ": " + e.what()});
        out.doc.reset();
    }
    return out;
}

namespace {

class Instantiator {
public:
    explicit Instantiator(World& world) : world_(world) {}

    GameObject& create(const ObjectSpec& desc, GameObject* parent) {
        GameObject& o = world_.create_object(desc.name, parent);
        o.set_tag(desc.tag);
        o.set_local_position(desc.position);
        o.set_local_euler_angles(desc.rotation);
        o.set_local_scale(desc.scale);
        o.set_active(desc.active);
        if (desc.keep_alive) world_.keep_alive(o);
        objects_[&desc] = o.id();
        for (auto& c : desc.components) {
            Component& made = world_.add_component(o, *c.type, true);
            made.set_enabled(c.enabled);
            components_.emplace_back(&c, made.id());
        }
        for (auto& child : desc.children) create(*child, &o);
        return o;
    }

    ObjectId template_for(const SceneDoc& prefab) {
        auto it = templates_.find(&prefab);
        if (it != templates_.end()) return it->second;
        GameObject& root = create(*prefab.roots.front(), nullptr);
        world_.park(root);
        templates_[&prefab] = root.id();
        return root.id();
    }

    void set_fields() {
        for (size_t i = 0; i < components_.size(); ++i) {
            auto [desc, id] = components_[i];
            Component* c = world_.component_even_if_destroyed(id);  // made just now
            for (auto& f : desc->fields) f.field->set(*c, value_of(f));
        }
    }

private:
    ObjectId object_of(const RefTarget& t) {
        if (t.prefab) return template_for(*t.prefab);
        if (!t.object) return {};
        return objects_.at(t.object);
    }

    ComponentId component_of(const RefTarget& t, const std::string& type) {
        GameObject* o = world_.object(object_of(t));
        if (!o) return {};
        for (auto& c : o->components())
            if (c->type().is_a(type)) return c->id();
        return {};
    }

    FieldValue value_of(const FieldSpec& f) {
        switch (f.field->kind) {
            case FieldKind::Object: return object_of(f.refs.front());
            case FieldKind::Component: return component_of(f.refs.front(), f.field->ref_type);
            case FieldKind::ObjectList: {
                std::vector<ObjectId> ids;
                for (auto& r : f.refs) ids.push_back(object_of(r));
                return ids;
            }
            case FieldKind::ComponentList: {
                std::vector<ComponentId> ids;
                for (auto& r : f.refs) ids.push_back(component_of(r, f.field->ref_type));
                return ids;
            }
            case FieldKind::Bindings: {
                std::vector<Binding> out;
                for (auto& b : f.bindings) out.push_back({objects_.at(b.target), b.component, b.call, b.arg});
                return out;
            }
            default: return f.plain;
        }
    }

    World& world_;
    std::unordered_map<const ObjectSpec*, ObjectId> objects_;
    std::unordered_map<const SceneDoc*, ObjectId> templates_;
    std::vector<std::pair<const ComponentSpec*, ComponentId>> components_;
};

}  // namespace

std::vector<GameObject*> SceneLoader::instantiate(const SceneDoc& doc, World& world) const {
    Instantiator make(world);
    std::vector<GameObject*> roots;
    for (auto& r : doc.roots) roots.push_back(&make.create(*r, nullptr));
    make.set_fields();
    world.awake_pending();
    return roots;
}

}  // namespace wrapline
