/*
 * Turns scene JSON into objects of a running world in two stages. Parser reads the JSON into a
 * SceneDoc of specs, then makes a second pass that ties each "@path" to the spec it names.
 * Instantiator creates objects and components from those specs and fills in the fields afterwards,
 * so a field may refer to something created later. Prefabs are parsed into the document that names
 * them and become parked template objects on first use. A scene file is parsed collecting its
 * problems, while a single live value stops at the first error.
 */
#include "engine/scene/scene_loader.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/assets/json_value.h"
#include "engine/core/bounded_file.h"
#include "engine/core/game_object.h"
#include "engine/core/json_text.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace wrapline {

using nlohmann::json;

// Built by climbing to the root: C under B under A gives "A/B/C". References in a scene file are
// written in this form after the "@".
std::string ObjectSpec::path() const {
    return parent ? parent->path() + "/" + name : name;
}

// Warnings are passed over, so a scene that merely lacks some sprites gives an empty text, and
// parse_text then keeps the document.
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
    // These are borrowed pointers, so what they point at must outlive the Where. `file` has to be
    // set, as text() reads it without a check; the others may be null and are then left out of the
    // message.
    const std::string* file = nullptr;
    const ObjectSpec* object = nullptr;
    const std::string* component = nullptr;
    const std::string* field = nullptr;
    const char* key = nullptr;
    const std::string* operation = nullptr;  // the key is this operation's argument
    // Negative means the value is not a list element; 0 is already the first one.
    int index = -1;

    // Returns a changed copy, so one position can serve several sibling keys.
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
    // A scene key reads `a.json: "gravity"`; the third element of a list field reads `a.json:
    // object 'A/B', component 'Image', field 'x'[2]`.
    std::string text() const {
        std::string out = *file;
        if (object) out += ": object '" + object->path() + "'";
        if (component) out += ", component '" + *component + "'";
        if (field) out += ", field '" + *field + "'";
        if (index >= 0) out += "[" + std::to_string(index) + "]";
        if (key) out += std::string(object ? ", \"" : ": \"") + key + "\"";
        if (operation) out += " of " + *operation;
        return out;
    }
};

// Works on one document: doc_, dropped_under_ and incomplete_ belong to the one being parsed, so
// each prefab gets a Parser of its own. The problem list is shared between them.
class Parser {
public:
    // `collect`: a problem is noted and the parse goes on with the next key,
    // component, field, element or reference, so one pass finds them all;
    // otherwise the first problem ends it (a live value has one message).
    Parser(const TypeRegistry& types, const Assets& assets, std::vector<SceneProblem>& problems,
           std::set<std::string> prefab_stack, bool collect)
        : types_(types),
          assets_(assets),
          problems_(problems),
          prefab_stack_(std::move(prefab_stack)),
          collect_(collect) {}

    std::unique_ptr<SceneDoc> parse_scene(const json& root, const std::string& file) {
        auto doc = std::make_unique<SceneDoc>();
        doc->file = file;
        doc_ = doc.get();
        if (!root.is_object()) fail(file + ": a scene file holds one JSON object");
        // Named, not bound: the parts below capture them.
        for (auto& item : root.items()) {
            const std::string& key = item.key();
            const json& value = item.value();
            if (key == "name") {
                attempt([&] { doc->name = expect_string(value, Where{&doc->file}.at_key("name")); });
            } else if (key == "objects") {
                // Thrown outside attempt(), so this ends the parse even when problems are being
                // collected, and parse_text catches it. The same holds for a root that is no
                // object.
                if (!value.is_array()) fail(file + ": \"objects\" must be a list");
                for (auto& o : value) add_object(doc->roots, o, nullptr);
            } else if (key == "gravity") {
                attempt([&] { doc->gravity = to_vec3(value, Where{&doc->file}.at_key("gravity")); });
            } else {
                attempt([&] { fail(file + ": unknown scene key \"" + key + "\""); });
            }
        }
        // References wait until the whole tree is read, so an object may name one that comes later
        // in the file.
        resolve(*doc);
        return doc;
    }

    // One value for a running world: its paths name objects there; the
    // prefabs it names are parsed into `doc`.
    ValueSpec parse_live(FieldKind kind, const std::string& ref_type, const json& v, const std::string& context,
                         SceneDoc& doc, World& world) {
        // The context takes the place of the file name, so messages from Where::text() start with
        // it.
        doc.file = context;
        doc_ = &doc;
        ValueSpec value = parse_value(kind, v, Where{&doc.file});
        // Called like the check in resolve(), but it searches the world. An empty type asks just
        // for an object, so `has` starts out true in that case.
        auto check = [&](const std::string& path, const std::string& type, const auto& at) -> const ObjectSpec* {
            GameObject* o = world.find(path);
            if (!o) fail(at() + ": no object at '@" + path + "'");
            bool has = type.empty();
            for (auto& c : o->components()) has = has || c->type().is_a(type);
            if (!has) fail(at() + ": object '" + path + "' has no " + type);
            // An object already in the world has no spec. The null target makes the Instantiator
            // look the path up through in_world().
            return nullptr;
        };
        resolve_value(value, ref_type, [&] { return context; }, check);
        return value;
    }

    // A prefab file is one object tree.
    std::unique_ptr<SceneDoc> parse_prefab(const json& root, const std::string& file) {
        auto doc = std::make_unique<SceneDoc>();
        doc->file = file;
        doc_ = doc.get();
        // Not wrapped in attempt(): a root that cannot be built throws on to the parser that asked
        // for the prefab.
        doc->roots.push_back(parse_object(root, nullptr));
        // Paths in a prefab start at the prefab's own root; they cannot name objects of the scene
        // around it.
        resolve(*doc);
        return doc;
    }

private:
    [[noreturn]] void fail(const std::string& message) { throw ParseError{message}; }

    // Runs one part of the parse; when collecting, its problem is noted and
    // the caller goes on with the next part. True when the part was good.
    template <class Part>
    bool attempt(const Part& part) {
        // Without collecting, the exception passes straight through to live_value.
        if (!collect_) {
            part();
            return true;
        }
        try {
            part();
            return true;
        } catch (const ParseError& e) {
            // Only ParseError is taken here; a json::exception goes on to the outermost caller.
            problems_.push_back({true, e.message});
            return false;
        }
    }

    // A child left out for its own problem: references into it or to what it
    // would carry are not reported again.
    void add_object(std::vector<std::unique_ptr<ObjectSpec>>& into, const json& o, const ObjectSpec* parent) {
        std::unique_ptr<ObjectSpec> made;
        // The name may be the very thing that failed, so the parent's prefix is recorded and not
        // the child's path. A bad child of A stores "A/"; a bad root stores an empty prefix.
        if (attempt([&] { made = parse_object(o, parent); })) into.push_back(std::move(made));
        else dropped_under_.insert(parent ? parent->path() + "/" : "");
    }

    bool leads_into_dropped(const std::string& path) const {
        // rfind at position 0 tests whether the path starts with the prefix. "A/" covers "A/B/C"
        // but not "AB"; the empty prefix covers every path.
        for (auto& prefix : dropped_under_)
            if (path.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // Wording for the second pass, when the Where of a value is gone and the spec tree is what is
    // left to name the place.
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

    static std::string describe(const json& v) { return json_snippet(v); }

    Vec3 to_vec3(const json& v, const Where& at) {
        std::optional<FieldValue> p = plain_value_from_json(FieldKind::Vec3, v);
        // Throws on an empty result, so the dereference after it is reached only with a value.
        expect_kind(p.has_value(), FieldKind::Vec3, v, at);
        return std::get<Vec3>(*p);
    }

    std::unique_ptr<ObjectSpec> parse_object(const json& o, const ObjectSpec* parent) {
        auto desc = std::make_unique<ObjectSpec>();
        // Set before anything can fail, since path(), and with it the messages, climbs through the
        // parent.
        desc->parent = parent;
        // For problems met before the object has a name; after that `here` gives the object's own
        // path.
        auto under = [&] { return doc_->file + ": object under '" + (parent ? parent->path() : "(root)") + "'"; };
        if (!o.is_object()) fail(under() + ": expected an object, found " + describe(o));
        auto name = o.find("name");
        if (name == o.end()) fail(under() + ": an object needs a \"name\"");
        if (!name->is_string()) fail(under() + ": \"name\": expected a text, found " + describe(*name));
        desc->name = name->get<std::string>();
        // Points at the heap object, whose address stays the same when the unique_ptr moves into
        // its parent's list. The children's parent pointers and incomplete_ count on that too.
        const Where here{&doc_->file, desc.get()};
        auto flag = [&](const json& value, const char* key) {
            if (!value.is_boolean()) fail(here.at_key(key).text() + ": expected true or false, found " + describe(value));
            return value.get<bool>();
        };
        // Named, not bound: the parts below capture them.
        for (auto& item : o.items()) {
            const std::string& key = item.key();
            const json& value = item.value();
            if (key == "name" || key == "components" || key == "children") continue;
            attempt([&] {
                if (key == "tag") desc->tag = expect_string(value, here.at_key("tag"));
                else if (key == "position") desc->position = to_vec3(value, here.at_key("position"));
                else if (key == "rotation") desc->rotation = to_vec3(value, here.at_key("rotation"));
                else if (key == "scale") desc->scale = to_vec3(value, here.at_key("scale"));
                else if (key == "active") desc->active = flag(value, "active");
                else if (key == "keepAlive") {
                    desc->keep_alive = flag(value, "keepAlive");
                    // No parent means a root, be it of a scene or of a prefab.
                    if (parent) fail(here.at_key("keepAlive").text() + ": only a root object can be kept alive");
                } else {
                    fail(here.text() + ": unknown object key \"" + key + "\"");
                }
            });
        }
        if (auto it = o.find("components"); it != o.end()) {
            attempt([&] {
                if (!it->is_array()) fail(here.text() + ": \"components\" must be a list");
            });
            // Asked again because a collecting attempt() has noted the problem and gone on.
            if (it->is_array())
                for (auto& c : *it) {
                    ComponentSpec made;
                    // A component is left out when its type is missing or unknown; a bad field is
                    // noted by itself and its component stays. Marking the object keeps resolve()
                    // from also complaining that the component is not there.
                    if (attempt([&] { made = parse_component(c, *desc); })) desc->components.push_back(std::move(made));
                    else incomplete_.insert(desc.get());
                }
        }
        if (auto it = o.find("children"); it != o.end()) {
            attempt([&] {
                if (!it->is_array()) fail(here.text() + ": \"children\" must be a list");
            });
            if (it->is_array())
                for (auto& c : *it) add_object(desc->children, c, desc.get());
        }
        return desc;
    }

    ComponentSpec parse_component(const json& c, const ObjectSpec& owner) {
        ComponentSpec desc;
        Where at{&doc_->file, &owner};
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            fail(at.text() + ": a component needs a \"type\" text");
        // A reference into the JSON, which outlives the parse, so `at` can point to it.
        const std::string& type_name = c["type"].get_ref<const std::string&>();
        at.component = &type_name;
        desc.type = types_.find(type_name);
        // A registered type without `create` cannot be made by a scene and gets the same message
        // as an unknown one.
        if (!desc.type || !desc.type->create) fail(at.text() + ": unknown component type");
        // Named, not bound: the parts below capture them.
        for (auto& item : c.items()) {
            const std::string& key = item.key();
            const json& value = item.value();
            if (key == "type") continue;
            Where field_at = at;
            field_at.field = &key;
            attempt([&] {
                // Handled before the field lookup, so "enabled" is the component's own switch
                // whatever fields its type has.
                if (key == "enabled") {
                    if (!value.is_boolean()) fail(field_at.text() + ": expected true or false");
                    desc.enabled = value.get<bool>();
                    return;
                }
                const FieldInfo* field = desc.type->field(key);
                if (!field) fail(field_at.text() + ": unknown field");
                if (!field->scene_settable) fail(field_at.text() + ": not set by scenes");
                // The spec keeps pointers that came from the registry, so the registry must
                // outlive the document. nlohmann::json holds object keys sorted, so fields are
                // stored, and later set, in key order and not in the order of the file.
                desc.fields.push_back({field, parse_value(field->kind, value, field_at)});
            });
        }
        return desc;
    }

    void expect_kind(bool ok, FieldKind kind, const json& v, const Where& at) {
        if (!ok) fail(at.text() + ": expected " + field_kind_name(kind) + ", found " + describe(v));
    }

    void check_asset(FieldKind kind, const std::string& name, const Where& at) {
        // An empty name means that no asset was chosen, which is allowed.
        if (name.empty() || assets_.has(kind, name)) return;
        const char* what = kind == FieldKind::Material ? "material"
                           : kind == FieldKind::AudioClip ? "sound"
                           : kind == FieldKind::Controller ? "animator controller"
                                                           : "sprite";
        // The false makes this a warning: first_error() skips it, so the scene still loads, and
        // live_value hands it on in `warnings`.
        problems_.push_back({false, at.text() + ": no " + std::string(what) + " named '" + name +
                                        "' in content/ (shown as a placeholder)"});
    }

    // A reference: "@path", null, or {"prefab": name} where objects are taken.
    void parse_ref(const json& v, ValueSpec& out, FieldKind kind, const Where& at) {
        // Each accepted form adds one entry to both `paths` and `prefab_names`, so index i means
        // the same reference in both; null adds two empty entries. resolve_value and object_of
        // depend on this.
        const bool prefab_allowed = kind == FieldKind::Object || kind == FieldKind::ObjectList;
        if (v.is_null()) {
            out.paths.emplace_back();
            out.prefab_names.emplace_back();
            return;
        }
        if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '@') {
            // "@Panel/Title" is stored as "Panel/Title".
            out.paths.push_back(v.get<std::string>().substr(1));
            out.prefab_names.emplace_back();
            return;
        }
        // Exactly one key: an object with anything beside "prefab" is refused, not read in part.
        if (prefab_allowed && v.is_object() && v.size() == 1 && v.contains("prefab") && v["prefab"].is_string()) {
            std::string name = v["prefab"].get<std::string>();
            // Loaded before the entries are added, so a failure leaves the two lists in step.
            load_prefab(name, at);
            out.paths.emplace_back();
            out.prefab_names.push_back(name);
            return;
        }
        expect_kind(false, kind, v, at);
    }

    void load_prefab(const std::string& name, const Where& at) {
        // A prefab named twice in one document is parsed once; both references share its SceneDoc
        // and so, later, its template.
        if (doc_->prefabs.count(name)) return;
        if (!assets_.has(FieldKind::Object, name)) fail(at.text() + ": no prefab named '" + name + "' in content/prefabs");
        // The stack holds the prefabs being parsed at this moment. If A contains B and B names A,
        // the parser of B has {A, B} and stops here; without this the nesting would never end.
        if (prefab_stack_.count(name)) fail(at.text() + ": prefab '" + name + "' contains itself");
        const std::string path = assets_.prefab_path(name);
        BoundedFile file = read_bounded_file(path, kContentFileBytes);
        if (!file.ok()) fail(path + ": " + file.error);
        JsonText read = parse_json(file.text);
        if (!read.ok()) fail(path + ": " + read.error);
        const json& root = read.value;
        // A copy, so a name counts only for what is nested inside it: two sibling uses of one
        // prefab are no cycle.
        auto stack = prefab_stack_;
        stack.insert(name);
        Parser nested(types_, assets_, problems_, stack, collect_);
        // In C++17 the right side of an assignment runs first, so a throw from parse_prefab leaves
        // no empty entry that the count() above would take for a loaded prefab.
        doc_->prefabs[name] = nested.parse_prefab(root, path);
    }

    ValueSpec parse_value(FieldKind kind, const json& v, const Where& at) {
        ValueSpec out;
        switch (kind) {
            case FieldKind::Object:
            case FieldKind::Component: parse_ref(v, out, kind, at); break;
            case FieldKind::ObjectList:
            case FieldKind::ComponentList:
                expect_kind(v.is_array(), kind, v, at);
                // Each element is its own part: when collecting, a bad one is noted and left out,
                // and the rest are still read.
                for (size_t i = 0; i < v.size(); ++i) attempt([&] { parse_ref(v[i], out, kind, at.at_index(int(i))); });
                break;
            case FieldKind::Bindings:
                expect_kind(v.is_array(), kind, v, at);
                for (auto& b : v) {
                    std::string target;
                    BindingSpec made;
                    // Binding and path are added together or not at all, since binding_paths[i]
                    // belongs to bindings[i].
                    if (attempt([&] { made = parse_binding(b, target, at); })) {
                        out.bindings.push_back(std::move(made));
                        out.binding_paths.push_back(std::move(target));
                    }
                }
                break;
            default: {
                std::optional<FieldValue> plain = plain_value_from_json(kind, v);
                expect_kind(plain.has_value(), kind, v, at);
                out.plain = std::move(*plain);
                check_assets(kind, out.plain, at);
            }
        }
        return out;
    }

    // Asset values are held as names, one text or, for SpriteList, a list of them. Other plain
    // kinds are not looked up.
    void check_assets(FieldKind kind, const FieldValue& value, const Where& at) {
        if (kind == FieldKind::SpriteList)
            for (auto& name : std::get<std::vector<std::string>>(value)) check_asset(FieldKind::Sprite, name, at);
        else if (kind == FieldKind::Sprite || kind == FieldKind::Material || kind == FieldKind::AudioClip ||
                 kind == FieldKind::Controller || kind == FieldKind::DataAsset)
            check_asset(kind, std::get<std::string>(value), at);
    }

    BindingSpec parse_binding(const json& b, std::string& target_path, const Where& at) {
        if (!b.is_object()) fail(at.text() + ": a binding is an object {target, component, call, arg}");
        for (auto& [key, value] : b.items())
            if (key != "target" && key != "component" && key != "call" && key != "arg")
                fail(at.text() + ": unknown binding key \"" + key + "\"");
        BindingSpec desc;
        // A missing target becomes an empty text and so gets the same message as one without the
        // "@".
        std::string target = b.contains("target") ? expect_string(b["target"], at.at_key("target")) : "";
        if (target.empty() || target[0] != '@') fail(at.text() + ": a binding's target is an \"@path\"");
        target_path = target.substr(1);
        desc.component = b.contains("component") ? expect_string(b["component"], at.at_key("component")) : "";
        desc.call = b.contains("call") ? expect_string(b["call"], at.at_key("call")) : "";
        const TypeInfo* type = types_.find(desc.component);
        if (!type) fail(at.text() + ": unknown component type '" + desc.component + "' in a binding");
        // This lookup by name alone tells an unknown operation from a known one called with the
        // wrong number of arguments, which the lookup by name and count finds below.
        if (!type->operation(desc.call)) fail(at.text() + ": unknown operation '" + desc.call + "' on " + desc.component);
        const std::string op = desc.component + "." + desc.call;
        auto arg = b.find("arg");
        desc.has_arg = arg != b.end();
        desc.operation = type->operation(desc.call, desc.has_arg ? 1 : 0);
        if (!desc.operation && desc.has_arg)
            fail(at.text() + ": operation " + op + " takes no such argument: " + describe(*arg));
        if (!desc.operation) fail(at.text() + ": operation " + op + " needs an \"arg\"");
        if (desc.has_arg) {
            Where arg_at = at.at_key("arg");
            arg_at.operation = &op;
            // Recursive: the argument is read as whatever kind the operation declares, so it may
            // itself be a reference or a prefab.
            desc.arg = parse_value(*desc.operation->arg, *arg, arg_at);
        }
        return desc;
    }

    // Second pass: every "@path" must name an object of this document, and a
    // component reference an object that carries such a component.
    void resolve(SceneDoc& doc) {
        // When several objects share a path, the first one in file order is taken.
        auto check = [&](const std::string& path, const std::string& type, const auto& context) {
            const ObjectSpec* found = nullptr;
            for (auto& r : doc.roots)
                if ((found = find_spec(*r, path))) break;
            // Left out for a problem already reported: nothing more to say.
            if (!found && leads_into_dropped(path)) return found;
            if (!found) fail(context() + ": no object at '@" + path + "'");
            // An incomplete object may lack the type only because that component was left out, a
            // problem already reported, so it is let through.
            if (!type.empty() && !carries(*found, type) && !incomplete_.count(found))
                fail(context() + ": object '" + path + "' has no " + type);
            return found;
        };
        // A std::function because the lambda calls itself. Prefab documents are not visited, as
        // the nested parser has resolved each of them.
        std::function<void(ObjectSpec&)> visit = [&](ObjectSpec& o) {
            for (auto& c : o.components)
                for (auto& f : c.fields) {
                    auto context = [&] { return where(o.path(), c.type->name, f.field->name); };
                    resolve_value(f.value, f.field->ref_type, context, check);
                }
            for (auto& child : o.children) visit(*child);
        };
        for (auto& r : doc.roots) visit(*r);
    }

    // The first object, depth first, whose path is `path` ("A/B/C"); a name
    // may hold a slash itself.
    static const ObjectSpec* find_spec(const ObjectSpec& o, std::string_view path) {
        // Strips the name and passes the rest down: "A/B/C" at A leaves "/B/C", and the children
        // are asked for "B/C". The path is not split at slashes, so an object named "A/B" matches
        // as a whole.
        if (path.substr(0, o.name.size()) != o.name) return nullptr;
        std::string_view rest = path.substr(o.name.size());
        if (rest.empty()) return &o;
        // Path "AB" against the name "A" leaves "B", which does not lead to a child.
        if (rest[0] != '/') return nullptr;
        rest.remove_prefix(1);
        for (auto& child : o.children)
            if (const ObjectSpec* found = find_spec(*child, rest)) return found;
        return nullptr;
    }

    // `check` fails for a path naming nothing, or nothing that carries the
    // type, and gives the document's object at the path (none in a world).
    // `context()` starts its messages.
    template <class Context, class Check>
    void resolve_value(ValueSpec& v, const std::string& ref_type, const Context& context, Check& check) {
        // Adds one target per path, even when the check fails, to keep `refs` in step with
        // `paths`; it must therefore run once per value. A null reference gets an empty target.
        for (size_t i = 0; i < v.paths.size(); ++i) {
            RefTarget t;
            // parse_ref loads the prefab before it stores the name, so at() finds it.
            if (!v.prefab_names[i].empty()) t.prefab = doc_->prefabs.at(v.prefab_names[i]).get();
            else if (!v.paths[i].empty()) attempt([&] { t.object = check(v.paths[i], ref_type, context); });
            v.refs.push_back(t);
        }
        for (size_t i = 0; i < v.bindings.size(); ++i) {
            BindingSpec& b = v.bindings[i];
            attempt([&] { b.target = check(v.binding_paths[i], b.component, context); });
            // An argument can hold paths of its own, checked against the type its operation asks
            // for.
            if (b.has_arg) resolve_value(b.arg, b.operation->arg_ref_type, context, check);
        }
    }

    // Uses the same is_a test as Instantiator::component_of, so a type accepted here is found
    // again on the made object.
    static bool carries(const ObjectSpec& o, const std::string& type) {
        for (auto& c : o.components)
            if (c.type->is_a(type)) return true;
        return false;
    }

    const TypeRegistry& types_;
    const Assets& assets_;
    // Owned by the caller and passed on to nested parsers, so a prefab's problems land in the
    // scene's list.
    std::vector<SceneProblem>& problems_;
    std::set<std::string> prefab_stack_;
    bool collect_ = false;
    // Borrowed; each of the three parse entry points sets it before anything reads it.
    SceneDoc* doc_ = nullptr;
    std::set<std::string> dropped_under_;     // parent paths ("A/") of objects left out
    std::set<const ObjectSpec*> incomplete_;  // objects with a component left out
};

}  // namespace

SceneLoader::SceneLoader(const TypeRegistry& types, const Assets& assets) : types_(types), assets_(assets) {}

ParsedScene SceneLoader::parse_file(const std::string& path) const {
    BoundedFile file = read_bounded_file(path, kContentFileBytes);
    if (!file.ok()) {
        ParsedScene out;
        out.problems.push_back(
            {true, path + (file.cannot_open ? ": cannot open the scene file" : ": the scene file is " + file.error)});
        return out;
    }
    return parse_text(file.text, path);
}

// `path` serves the messages only; nothing is read from it.
ParsedScene SceneLoader::parse_text(const std::string& text, const std::string& path) const {
    ParsedScene out;
    JsonText read = parse_json(text);
    if (!read.ok()) {
        out.problems.push_back({true, path + ": " + read.error});
        return out;
    }
    const json& root = read.value;
    try {
        // No prefab encloses a scene, so the stack starts empty.
        Parser parser(types_, assets_, out.problems, {}, true);
        out.doc = parser.parse_scene(root, path);
        // A broken file instantiates nothing, whatever else it holds.
        if (!out.first_error().empty()) out.doc.reset();
    } catch (const ParseError& e) {
        // Added to what was collected before the throw, so earlier problems are still reported.
        out.problems.push_back({true, e.message});
        out.doc.reset();
    } catch (const json::exception& e) {
        out.problems.push_back({true, path + ": " + e.what()});
        out.doc.reset();
    }
    return out;
}

namespace {

// Makes world objects in two steps: create() builds the trees and remembers the id each spec got,
// then set_fields() turns references into those ids. It keeps addresses of specs, so the documents
// must outlive it.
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
            // Fields wait for set_fields(), since they may refer to objects not created yet.
            components_.emplace_back(&c, made.id());
        }
        for (auto& child : desc.children) create(*child, &o);
        return o;
    }

    // Keyed by the document's address: references that share a SceneDoc share one template. A
    // prefab named both in a scene and inside another prefab has two documents and so gets two
    // templates.
    ObjectId template_for(const SceneDoc& prefab) {
        auto it = templates_.find(&prefab);
        if (it != templates_.end()) return it->second;
        // parse_prefab gives its document exactly one root, so front() is valid. create() also
        // queues the template's components for the loop in set_fields().
        GameObject& root = create(*prefab.roots.front(), nullptr);
        world_.park(root);
        templates_[&prefab] = root.id();
        return root.id();
    }

    void set_fields() {
        // Uses an index and reads size() each turn, because value_of can make a template and add
        // to components_. With 3 components at the start and a template of 2, the loop runs on
        // through index 4.
        for (size_t i = 0; i < components_.size(); ++i) {
            // A copy of the pair: if the vector grows during value_of, a reference into it would
            // dangle.
            auto [desc, id] = components_[i];
            Component* c = world_.component_even_if_destroyed(id);  // made just now
            for (auto& f : desc->fields) f.field->set(*c, value_of(f.value, f.field->kind, f.field->ref_type));
        }
    }

    FieldValue value_of(const ValueSpec& v, FieldKind kind, const std::string& ref_type) {
        switch (kind) {
            case FieldKind::Object: return object_of(v, 0);
            // The file names just the object; the component on it is picked by the field's type.
            case FieldKind::Component: return component_of(object_of(v, 0), ref_type);
            case FieldKind::ObjectList: {
                std::vector<ObjectId> ids;
                for (size_t i = 0; i < v.refs.size(); ++i) ids.push_back(object_of(v, i));
                return ids;
            }
            case FieldKind::ComponentList: {
                std::vector<ComponentId> ids;
                for (size_t i = 0; i < v.refs.size(); ++i) ids.push_back(component_of(object_of(v, i), ref_type));
                return ids;
            }
            case FieldKind::Bindings: {
                std::vector<Binding> out;
                for (size_t i = 0; i < v.bindings.size(); ++i) {
                    const BindingSpec& b = v.bindings[i];
                    OpArg arg;
                    if (b.has_arg) arg = value_of(b.arg, *b.operation->arg, b.operation->arg_ref_type);
                    // Bindings from a document have a spec to look up; those of a live value have
                    // a null target and are found in the world by path.
                    out.push_back({b.target ? objects_.at(b.target) : in_world(v.binding_paths[i]), b.component,
                                   b.call, std::move(arg)});
                }
                return out;
            }
            default: return v.plain;
        }
    }

private:
    // Tries the prefab, then the spec, then a path in the world. A null reference has none of
    // these and ends as an empty id.
    ObjectId object_of(const ValueSpec& v, size_t i) {
        const RefTarget& t = v.refs[i];
        if (t.prefab) return template_for(*t.prefab);
        if (t.object) return objects_.at(t.object);
        return in_world(v.paths[i]);
    }

    // A path of a value for a running world names an object already there.
    ObjectId in_world(const std::string& path) const {
        GameObject* o = path.empty() ? nullptr : world_.find(path);
        return o ? o->id() : ObjectId{};
    }

    ComponentId component_of(ObjectId id, const std::string& type) {
        GameObject* o = world_.object(id);
        // No object means no component, so a null reference gives an empty id here as well.
        if (!o) return {};
        for (auto& c : o->components())
            if (c->type().is_a(type)) return c->id();
        return {};
    }

    World& world_;
    std::unordered_map<const ObjectSpec*, ObjectId> objects_;
    std::unordered_map<const SceneDoc*, ObjectId> templates_;
    // In the order made; set_fields() walks it as a queue that can still grow.
    std::vector<std::pair<const ComponentSpec*, ComponentId>> components_;
};

}  // namespace

std::vector<GameObject*> SceneLoader::instantiate(const SceneDoc& doc, World& world) const {
    Instantiator make(world);
    // Scene roots only: templates made for prefabs are not in the result.
    std::vector<GameObject*> roots;
    for (auto& r : doc.roots) roots.push_back(&make.create(*r, nullptr));
    // Runs once all roots exist, because fields may refer across them, and before the waking, so
    // components wake with their fields set.
    make.set_fields();
    world.awake_pending();
    return roots;
}

LiveValue SceneLoader::live_value(FieldKind kind, const std::string& ref_type, const json& written,
                                  const std::string& context, World& world) const {
    LiveValue out;
    std::vector<SceneProblem> problems;
    // Holds the prefabs the value names. It must outlive the Instantiator, which keeps the
    // addresses of its specs.
    SceneDoc prefabs;
    try {
        Parser parser(types_, assets_, problems, {}, false);
        ValueSpec value = parser.parse_live(kind, ref_type, written, context, prefabs, world);
        Instantiator make(world);
        // Comes before set_fields(), since resolving the value is what creates the templates to be
        // filled.
        out.value = make.value_of(value, kind, ref_type);
        // Templates it made get their fields and wake like a scene's.
        make.set_fields();
        world.awake_pending();
    } catch (const ParseError& e) {
        // Only the parser throws this, before anything is made, so the world is unchanged and
        // `value` was never assigned.
        out.error = e.message;
    } catch (const json::exception& e) {
        out.error = context + ": " + e.what();
    }
    for (auto& p : problems) out.warnings.push_back(p.message);  // errors were thrown
    return out;
}

}  // namespace wrapline
