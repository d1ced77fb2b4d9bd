#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Holder;
using testing::Hub;
using testing::Probe;
using testing::test_options;

// The loader is built from the runtime's types and assets, so `rt` has to be declared first:
// members are initialised in declaration order and destroyed in reverse. Each test gets its own
// fixture, and with it an empty start.
class SceneLoaderTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    SceneLoader loader{rt.types(), rt.assets()};
};

// The text refers forward on purpose: the Probe on Root names "@Root/Kid" and "@Other" before
// either object has appeared, so references cannot be resolved in a single pass as objects are
// met.
TEST_F(SceneLoaderTest, LoadsObjectsFieldsReferencesAndPrefabs) {
    const char* text = R"({ "name": "S", "objects": [
        { "name": "Root", "tag": "Hand", "position": [1, 2, 0], "rotation": [0, 0, 90], "components": [
            { "type": "Probe", "count": 4, "speed": 2, "flag": true, "label": "hi", "offset": [1, 2, 3],
              "other": "@Root/Kid", "others": ["@Other", null, {"prefab": "spark"}], "sprite": "hand" } ],
          "children": [ { "name": "Kid", "active": false } ] },
        { "name": "Other", "components": [ { "type": "Holder", "probe": "@Root",
            "onClick": [ { "target": "@Root", "component": "Probe", "call": "Add", "arg": 5 } ] } ] } ] })";
    ParsedScene parsed = loader.parse_text(text, "s.json");
    ASSERT_TRUE(parsed.doc) << parsed.first_error();
    auto roots = loader.instantiate(*parsed.doc, rt.world());
    // Only the top-level objects are returned: Root and Other. Kid is a child, and the template
    // made for the "spark" prefab is left out.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* root = rt.world().find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Hand");
    EXPECT_NEAR(root->local_euler_angles().z, 90, 1e-3);
    Probe* p = root->get_component<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->speed, 2.0f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(p->other.get(), rt.world().find("Root/Kid"));
    EXPECT_FALSE(p->other->active_self());
    // The null in the middle keeps its slot as an empty reference, so the entries after it do not
    // move up.
    ASSERT_EQ(p->others.size(), 3u);
    EXPECT_EQ(p->others[0].get(), rt.world().find("Other"));
    EXPECT_FALSE(p->others[1]);
    // The prefab is a parked template: never active, not in the scene's roots.
    ASSERT_TRUE(p->others[2]);
    EXPECT_TRUE(p->others[2]->parked());
    EXPECT_FALSE(p->others[2]->active_in_hierarchy());
    // Cloning a parked template gives an active object. A reference inside the prefab is
    // redirected to the copy: `other` must point at the clone's own first child, not at the
    // template's.
    GameObject& clone = rt.world().clone(*p->others[2], {0, 0, 0});
    EXPECT_TRUE(clone.active_in_hierarchy());
    EXPECT_EQ(clone.get_component<Probe>()->count, 3);
    EXPECT_EQ(clone.get_component<Probe>()->other.get(), clone.child(0));

    Holder* h = rt.world().find("Other")->get_component<Holder>();
    // A component reference is written as the path of its object; the field's declared type
    // decides which component on that object is taken.
    EXPECT_EQ(h->probe.get(), p);
    ASSERT_EQ(h->onClick.size(), 1u);
    EXPECT_EQ(h->onClick[0].call, "Add");
    // The argument is held as a variant, typed by the operation it is for. std::get<int> throws if
    // another alternative was stored, so this checks the type as well as the 5.
    EXPECT_EQ(std::get<int>(h->onClick[0].arg.value()), 5);
}

TEST_F(SceneLoaderTest, MissingAssetIsAWarningAndAPlaceholder) {
    ParsedScene parsed = loader.parse_text(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sprite": "nope"}]}]})", "w.json");
    // A problem whose `error` flag is false does not withhold the document, so callers have to
    // test `doc` and not whether `problems` is empty.
    ASSERT_TRUE(parsed.doc);
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_FALSE(parsed.problems[0].error);
    EXPECT_NE(parsed.problems[0].message.find("'nope'"), std::string::npos);
}

// Op has one form without an argument and one with a flag, and the presence of "arg" chooses
// between them. For Pick, "arg": null still counts as an argument, an empty reference, and is not
// the same as leaving the key out.
TEST_F(SceneLoaderTest, ABindingsArgumentPicksTheOverloadAndMayBeOfAnyFieldType) {
    const char* text = R"({ "objects": [
        { "name": "Manager", "components": [ { "type": "Hub" } ] },
        { "name": "Kid", "components": [ { "type": "Probe" } ] },
        { "name": "Button", "components": [ { "type": "Holder", "onClick": [
            { "target": "@Manager", "component": "Hub", "call": "Op" },
            { "target": "@Manager", "component": "Hub", "call": "Op", "arg": true },
            { "target": "@Manager", "component": "Hub", "call": "Names", "arg": ["a", "b"] },
            { "target": "@Manager", "component": "Hub", "call": "Pick", "arg": "@Kid" },
            { "target": "@Manager", "component": "Hub", "call": "Pick", "arg": null } ] } ] } ] })";
    ParsedScene parsed = loader.parse_text(text, "s.json");
    ASSERT_TRUE(parsed.doc) << parsed.first_error();
    loader.instantiate(*parsed.doc, rt.world());
    Holder* holder = rt.world().find("Button")->get_component<Holder>();
    // The bindings are called in list order, and Hub appends a text for each call, so the list
    // below proves which overload ran and with what value.
    for (const Binding& b : holder->onClick) EXPECT_TRUE(call_binding(b, rt.world()));
    EXPECT_EQ(rt.world().find("Manager")->get_component<Hub>()->calls,
              (std::vector<std::string>{"Op()", "Op(true)", "Names(a,b)", "Pick(Kid)", "Pick(null)"}));
}

// Paths are built from the parents, on demand: a deep tree still resolves
// references by path, and a message names the full path of a deep object.
TEST_F(SceneLoaderTest, DeepTreesResolvePathsAndNameThemInMessages) {
    constexpr int kDepth = 100;
    std::string path;
    // The first root has a slash in its own name, although a slash also separates the steps of a
    // path. "@x/y" must still find it.
    std::string text = R"({"objects": [{"name": "x/y"}, )";
    for (int i = 0; i < kDepth; ++i) {
        // Grows the path by one step for each level: "o0", then "o0/o1", and so on to "o99". Only
        // the first step goes without a leading slash.
        path += (i ? "/o" : "o") + std::to_string(i);
        text += R"({"name": "o)" + std::to_string(i) + R"(", "children": [)";
    }
    const std::string deepest_path = path;
    // Puts the leaf into the innermost "children" list, then closes each level with "]}" and
    // finally the "objects" list and the document with one more pair.
    auto with_leaf = [&](const std::string& leaf) {
        std::string t = text + leaf;
        for (int i = 0; i < kDepth; ++i) t += "]}";
        return t + "]}";
    };
    // The leaf refers to its own parent, to the root with the slash in its name, and to itself.
    ParsedScene parsed = loader.parse_text(
        with_leaf(R"({"name": "leaf", "components": [{"type": "Probe", "other": "@)" + deepest_path +
                  R"(", "others": ["@x/y", "@)" + deepest_path + R"(/leaf"]}]})"),
        "deep.json");
    ASSERT_TRUE(parsed.doc) << parsed.first_error();
    loader.instantiate(*parsed.doc, rt.world());
    GameObject* leaf = rt.world().find(deepest_path + "/leaf");
    ASSERT_NE(leaf, nullptr);
    Probe* probe = leaf->get_component<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->other.get(), rt.world().find(deepest_path));
    ASSERT_EQ(probe->others.size(), 2u);
    ASSERT_TRUE(probe->others[0]);
    EXPECT_EQ(probe->others[0]->name(), "x/y");
    EXPECT_EQ(probe->others[1].get(), leaf);

    // The same tree with an unknown key on the leaf. The message has to give all 101 steps of the
    // path, since the bare name "leaf" would not tell where the object is.
    ParsedScene broken = loader.parse_text(with_leaf(R"({"name": "leaf", "postion": [0, 0]})"), "deep.json");
    EXPECT_NE(broken.first_error().find("object '" + deepest_path + "/leaf'"), std::string::npos)
        << broken.first_error();
}

// One row for live_value(). `ref_type` names the wanted component type and is empty for the other
// kinds; `expected` holds references as ids, the form in which live_value() returns them.
struct LiveCase {
    const char* what;
    FieldKind kind;
    const char* ref_type;
    const char* written;
    FieldValue expected;
};

TEST_F(SceneLoaderTest, ALiveValueReadsAsASceneValueInTheRunningWorld) {
    GameObject& root = rt.world().create_object("Root");
    GameObject& child = rt.world().create_object("Kid", &root);
    Probe& probe = child.add_component<Probe>();
    // The table is built after the objects because its rows contain their ids. In the second row
    // the JSON number is an integer, yet the kind asked for is Float, so the value must come back
    // as 2.0f; an int 2 would be a different alternative and compare unequal.
    const LiveCase cases[] = {
        {"an integer", FieldKind::Int, "", "7", 7},
        {"a number from a whole one", FieldKind::Float, "", "2", 2.0f},
        {"a text list", FieldKind::TextList, "", R"(["a", "b c"])", std::vector<std::string>{"a", "b c"}},
        {"an object by path", FieldKind::Object, "", R"("@Root/Kid")", child.id()},
        {"a component by path", FieldKind::Component, "Probe", R"("@Root/Kid")", probe.id()},
        {"a null reference", FieldKind::Component, "Probe", "null", ComponentId{}},
        {"objects", FieldKind::ObjectList, "", R"(["@Root", null])", std::vector<ObjectId>{root.id(), ObjectId{}}},
    };
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // "Probe.x" is only a label for messages and need not name a real field; the failing rows
        // below show it as the prefix of each error.
        LiveValue v = loader.live_value(c.kind, c.ref_type, nlohmann::json::parse(c.written), "Probe.x", rt.world());
        EXPECT_EQ(v.error, "");
        EXPECT_EQ(v.value, c.expected);
    }

    // A prefab becomes a parked template, with its fields set.
    LiveValue spark = loader.live_value(FieldKind::Object, "", nlohmann::json::parse(R"({"prefab": "spark"})"),
                                        "Probe.other", rt.world());
    ASSERT_EQ(spark.error, "");
    // The value carries an id, so the template has to be looked up in the world before its fields
    // can be checked.
    GameObject* made = rt.world().object(std::get<ObjectId>(spark.value));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->parked());
    EXPECT_EQ(made->get_component<Probe>()->count, 3);

    struct Bad {
        FieldKind kind;
        const char* ref_type;
        const char* written;
        const char* error;
    };
    // These messages are compared whole, not by fragments. Root/Kid does exist and has a Probe, so
    // asking it for a Holder fails at the component and not at the path.
    const Bad bad[] = {
        {FieldKind::Int, "", R"("x")", "Probe.x: expected an integer, found \"x\""},
        {FieldKind::Object, "", R"("@Nowhere")", "Probe.x: no object at '@Nowhere'"},
        {FieldKind::Component, "Holder", R"("@Root/Kid")", "Probe.x: object 'Root/Kid' has no Holder"},
        {FieldKind::Object, "", R"({"prefab": "ghost"})", "Probe.x: no prefab named 'ghost' in content/prefabs"},
    };
    // Counted after the spark template was made, since that success does add to the world. From
    // here on the number must not change: a failed value may leave nothing behind, not even for
    // the prefab row.
    const size_t objects = rt.world().object_count();
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(loader.live_value(c.kind, c.ref_type, nlohmann::json::parse(c.written), "Probe.x", rt.world()).error,
                  c.error);
    }
    EXPECT_EQ(rt.world().object_count(), objects);
}

// One row for BrokenScene. `text` is a std::string because some rows are generated and far too
// long to write out; `message_has` lists fragments that must all occur in the first error, in any
// order.
struct BrokenCase {
    const char* what;
    std::string text;
    std::vector<const char*> message_has;
};

// `depth` objects each the only child of the one before.
std::string nested_children(int depth) {
    // With depth 2 this gives {"objects": [{"name": "n", "children": [{"name": "n", "children":
    // []}]}]}: each level opened by the first loop is closed by the second, and the innermost list
    // stays empty.
    std::string out = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) out += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) out += "]}";
    return out + "]}";
}

// With depth 2 the field reads "label": [[]]. The nesting is inside a field's value here, not in
// the object tree, so it tests the depth limit on a different route.
std::string field_holding_nested_lists(int depth) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": )" + std::string(size_t(depth), '[') +
           std::string(size_t(depth), ']') + "}]}]}";
}

// Joins the fixture to the table's rows, so each row runs as its own test with a new runtime and
// loader.
class BrokenScene : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScene, FailsWithOneMessageAndInstantiatesNothing) {
    const BrokenCase& c = GetParam();
    size_t before = rt.world().object_count();
    ParsedScene parsed = loader.parse_text(c.text, "levels/broken.json");
    EXPECT_FALSE(parsed.doc);
    // Matters most for the generated rows, where the offending value can be up to 200,000 brackets
    // long.
    EXPECT_LT(parsed.first_error().size(), 400u) << "a message quotes a value, never all of it";
    std::string error = parsed.first_error();
    EXPECT_NE(error.find("levels/broken.json"), std::string::npos) << error;
    for (const char* part : c.message_has) EXPECT_NE(error.find(part), std::string::npos) << error;
    // parse_text() alone must not touch the world, even for rows whose early objects are valid and
    // only a later one is broken.
    EXPECT_EQ(rt.world().object_count(), before);
}

// The number rows fail at different stages. 1e999 does not fit a double, so the message gives its
// place in the JSON, such as objects[0].position[0]. 1e300 and 1e39 are valid doubles but exceed
// the largest float, about 3.4e38, and 3000000000 exceeds the largest 32-bit int, 2147483647;
// these are reported by object or field name. The last three rows lie on both sides of the depth
// limit: 200 nested lists are still read and then refused as the wrong type for a text.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScene,
    ::testing::Values(
        BrokenCase{"malformed json", R"({"objects": [ {"name": "A" ] })", {"not valid JSON"}},
        BrokenCase{"unknown type", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Nope"}]}]}]})", {"'A/B'", "'Nope'", "unknown component type"}},
        BrokenCase{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
                   {"'A'", "'Probe'", "'cuont'", "unknown field"}},
        BrokenCase{"private field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "secret": 1}]}]})",
                   {"'secret'", "not set by scenes"}},
        BrokenCase{"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
                   {"'A'", "'Probe'", "'count'", "expected an integer"}},
        BrokenCase{"float for int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
                   {"'count'", "expected an integer"}},
        BrokenCase{"unresolved reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "other": "@Nowhere/X"}]}]})", {"'A'", "'Probe'", "'other'", "@Nowhere/X"}},
        BrokenCase{"reference without the @", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "other": "A"}]}]})", {"'other'", "object reference"}},
        BrokenCase{"component reference to an object without it", R"({"objects": [{"name": "A"},
            {"name": "B", "components": [{"type": "Holder", "probe": "@A"}]}]})", {"'B'", "'Holder'", "'probe'", "no Probe"}},
        BrokenCase{"unknown operation in a binding", R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
            {"type": "Holder", "onClick": [{"target": "@A", "component": "Probe", "call": "Pong"}]}]}]})",
                   {"'A'", "'Holder'", "'onClick'", "unknown operation 'Pong'"}},
        BrokenCase{"binding argument of the wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
            {"type": "Holder", "onClick": [{"target": "@A", "component": "Probe", "call": "Add", "arg": "x"}]}]}]})",
                   {"'onClick'", "Probe.Add"}},
        BrokenCase{"binding without the argument its only overload takes", R"({"objects": [{"name": "A",
            "components": [{"type": "Hub"}, {"type": "Holder", "onClick": [{"target": "@A", "component": "Hub",
            "call": "Names"}]}]}]})", {"'onClick'", "Hub.Names needs an \"arg\""}},
        BrokenCase{"binding argument for an operation without one", R"({"objects": [{"name": "A", "components": [
            {"type": "Probe"}, {"type": "Holder", "onClick": [{"target": "@A", "component": "Probe", "call": "Ping",
            "arg": 1}]}]}]})", {"'onClick'", "Probe.Ping takes no such argument: 1"}},
        BrokenCase{"binding argument of the wrong type for the overload", R"({"objects": [{"name": "A",
            "components": [{"type": "Hub"}, {"type": "Holder", "onClick": [{"target": "@A", "component": "Hub",
            "call": "Op", "arg": 3}]}]}]})", {"'onClick'", "\"arg\" of Hub.Op: expected a flag"}},
        BrokenCase{"binding reference argument to nothing", R"({"objects": [{"name": "A", "components": [
            {"type": "Hub"}, {"type": "Holder", "onClick": [{"target": "@A", "component": "Hub", "call": "Pick",
            "arg": "@Nobody"}]}]}]})", {"'onClick'", "no object at '@Nobody'"}},
        BrokenCase{"binding reference argument to an object without the type", R"({"objects": [{"name": "A",
            "components": [{"type": "Hub"}, {"type": "Holder", "onClick": [{"target": "@A", "component": "Hub",
            "call": "Pick", "arg": "@A"}]}]}]})", {"'onClick'", "object 'A' has no Probe"}},
        BrokenCase{"unknown prefab", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "other": {"prefab": "ghost"}}]}]})", {"'other'", "no prefab named 'ghost'"}},
        BrokenCase{"unknown object key", R"({"objects": [{"name": "A", "postion": [1, 2]}]})", {"'A'", "postion"}},
        BrokenCase{"object without a name", R"({"objects": [{"tag": "x"}]})", {"needs a \"name\""}},
        BrokenCase{"bad vector", R"({"objects": [{"name": "A", "position": [1, "y"]}]})", {"'A'", "position"}},
        BrokenCase{"number beyond the double range", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})",
                   {"\"objects[0].position[0]\"", "1e999"}},
        BrokenCase{"negative number beyond the double range", R"({"objects": [{"name": "A", "components": [
            {"type": "Probe", "speed": -1e999}]}]})", {"\"objects[0].components[0].speed\"", "-1e999"}},
        BrokenCase{"position beyond a float", R"({"objects": [{"name": "A", "position": [1e300, 0]}]})",
                   {"'A'", "position", "1e+300"}},
        BrokenCase{"number field beyond a float", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "speed": 1e39}]}]})", {"'speed'", "expected a number"}},
        BrokenCase{"integer beyond an int", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "count": 3000000000}]}]})", {"'count'", "expected an integer"}},
        BrokenCase{"ten thousand nested children", nested_children(10000), {"children", "nested deeper than"}},
        BrokenCase{"a field holding a hundred thousand nested lists", field_holding_nested_lists(100000),
                   {"label", "nested deeper than"}},
        BrokenCase{"a deep list in a field, under the limit", field_holding_nested_lists(200),
                   {"'label'", "expected a text, found [[[[["}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "malformed
        // json" becomes malformed_json. The names must also be unique, so two rows may not differ
        // in punctuation alone.
        std::string n = info.param.what;
        // The cast is needed because isalnum() is undefined for negative values, which a plain
        // char can hold.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// One pass finds every problem of a file: each gives its own line, and a
// part left out for its own problem raises no second line about it.
struct ManyProblemsCase {
    const char* what;
    const char* text;
    // A part of each line, in order: keys as the reader sorts them, and
    // references after every other problem (they are resolved last).
    std::vector<const char*> lines;
};

class SceneWithManyProblems : public SceneLoaderTest, public ::testing::WithParamInterface<ManyProblemsCase> {};

TEST_P(SceneWithManyProblems, GivesOneLinePerProblemAndInstantiatesNothing) {
    const ManyProblemsCase& c = GetParam();
    size_t before = rt.world().object_count();
    ParsedScene parsed = loader.parse_text(c.text, "levels/broken.json");
    EXPECT_FALSE(parsed.doc);
    std::string all;
    for (auto& p : parsed.problems) all += "  " + p.message + "\n";
    ASSERT_EQ(parsed.problems.size(), c.lines.size()) << all;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_TRUE(parsed.problems[i].error) << parsed.problems[i].message;
        EXPECT_NE(parsed.problems[i].message.find(c.lines[i]), std::string::npos) << all;
    }
    EXPECT_EQ(rt.world().object_count(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneWithManyProblems,
    ::testing::Values(
        ManyProblemsCase{"an unknown field hides nothing after it",
                         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1, "count": "x"}]},
            {"name": "B", "postion": [1, 2], "components": [{"type": "Probe", "other": "@Nowhere"}]}]})",
                         {"'count': expected an integer", "'cuont': unknown field", "unknown object key \"postion\"",
                          "no object at '@Nowhere'"}},
        ManyProblemsCase{"two bad references in one component",
                         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "@Gone",
            "others": ["@A", "@Lost"]}]}]})",
                         {"field 'other': no object at '@Gone'", "field 'others': no object at '@Lost'"}},
        ManyProblemsCase{"two bad bindings in one list",
                         R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Holder",
            "onClick": [{"target": "@A", "component": "Probe", "call": "Pong"}, {"target": "@B", "component": "Probe",
            "call": "Ping"}]}]}]})",
                         {"unknown operation 'Pong'", "no object at '@B'"}},
        ManyProblemsCase{"a component of unknown type is not reported again by what refers to it",
                         R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]},
            {"name": "B", "components": [{"type": "Holder", "probe": "@A"}]}, {"name": "C", "scale": "big"}]})",
                         {"'Prob': unknown component type", "'C'"}},
        ManyProblemsCase{"an object left out is not reported again by what refers into it",
                         R"({"objects": [{"name": "A", "children": [{"tag": "x", "children": [{"name": "D"}]}]},
            {"name": "B", "components": [{"type": "Probe", "other": "@A/D", "others": ["@Z"]}]}]})",
                         {"needs a \"name\"", "no object at '@Z'"}}),
    [](const ::testing::TestParamInfo<ManyProblemsCase>& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SceneManager, LoadsAtTheEndOfTheFrameAndCarriesKeptObjects) {
    Runtime rt(test_options());
    ASSERT_TRUE(rt.scenes().load_build_list(rt.assets().content_dir()));
    // load() only records the request; the scene is there after the following frame.
    rt.scenes().load(0);
    rt.frame();
    EXPECT_EQ(rt.scenes().active_index(), 0);
    // ObjectRef is used instead of a raw pointer because it turns false once its object is
    // destroyed, which the checks after the switch depend on.
    ObjectRef a(rt.world().find("A"));
    ObjectRef keeper(rt.world().find("Keeper"));
    ASSERT_TRUE(a);
    rt.scenes().load(1);
    rt.scenes().load(0);
    rt.scenes().load(1);  // the last request of the frame wins
    // Three requests have been made, yet the old scene is untouched until the frame runs, so code
    // that asks for a load can go on using its objects.
    EXPECT_TRUE(a);
    rt.frame();
    EXPECT_EQ(rt.scenes().active_index(), 1);
    // The switch destroys A with its scene, while Keeper is carried over and the reference to it
    // stays good.
    EXPECT_FALSE(a);
    EXPECT_TRUE(keeper);
    EXPECT_NE(rt.world().find("B"), nullptr);
    // A request for index 7 is dropped without unloading anything: after the frame scene 1 is
    // still active and B can still be found.
    rt.scenes().load(7);
    rt.frame();
    EXPECT_EQ(rt.scenes().active_index(), 1);
    EXPECT_NE(rt.world().find("B"), nullptr);
}

}  // namespace
}  // namespace wrapline
