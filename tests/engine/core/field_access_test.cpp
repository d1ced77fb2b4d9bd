// Reflected fields read and set by name: on a component, on a class's
// singleton, and class-wide; each failure is one log line and no change.
#include "engine/core/field_access.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Holder;
using testing::Hub;
using testing::Probe;
using testing::test_options;

// Members are built in the order written, so the runtime has to stay first: the objects and
// components below live in its world. The object names matter too, since "Manager" is part of the
// expected error texts.
class FieldAccessTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    GameObject& manager = rt.world().create_object("Manager");
    Hub& hub = manager.add_component<Hub>();
    Probe& kid = rt.world().create_object("Kid").add_component<Probe>();

    // The error lines written since the last call.
    std::vector<std::string> new_errors() {
        std::vector<std::string> out;
        auto& lines = rt.log().lines();
        // The position moves past lines of every level, so each error is returned once. A call
        // whose result is ignored therefore serves to discard what was logged so far.
        for (; seen_ < lines.size(); ++seen_)
            if (lines[seen_].level == LogLevel::Error) out.push_back(lines[seen_].text);
        return out;
    }

private:
    size_t seen_ = 0;
};

TEST_F(FieldAccessTest, SetsAndGetsAComponentsFieldsByName) {
    EXPECT_TRUE(set_field(hub, "label", std::string("six")));
    EXPECT_TRUE(set_field(hub, "count", 3));  // a private field: game code may set it
    EXPECT_TRUE(set_field(hub, "rate", 2));   // a number field takes a whole number
    // A component reference is written as the component's id; reading the field back gives the id
    // again, while the member itself resolves to the live component.
    EXPECT_TRUE(set_field(hub, "probe", kid.id()));
    EXPECT_EQ(hub.label, "six");
    EXPECT_EQ(hub.count, 3);
    EXPECT_EQ(hub.rate, 2.0f);
    EXPECT_EQ(hub.probe.get(), &kid);
    EXPECT_EQ(get_field(hub, "label"), FieldValue(std::string("six")));
    EXPECT_EQ(get_field(hub, "probe"), FieldValue(kid.id()));
    EXPECT_TRUE(set_field(hub, "probe", FieldValue{}));  // null clears a reference
    EXPECT_FALSE(hub.probe);
    EXPECT_TRUE(new_errors().empty());
}

// One value that a field must refuse, with the whole log line expected for it. It serves both
// component fields and class-wide fields.
struct MisfitCase {
    const char* field;
    FieldValue value;
    const char* line;
};

TEST_F(FieldAccessTest, AComponentFieldThatIsMissingOrDoesNotFitIsOneLineAndNoChange) {
    hub.label = "kept";
    hub.count = 4;
    // Gives a live component of the wrong class, so that the refusal is about its type and not
    // about a missing target.
    Holder& holder = rt.world().create_object("Holder").add_component<Holder>();
    const MisfitCase cases[] = {
        {"nothing", 1, "Cannot set Hub.nothing on Manager: Hub has no field nothing"},
        {"label", 6, "Cannot set Hub.label on Manager: Hub.label takes a text, given an integer"},
        {"count", 2.5f, "Cannot set Hub.count on Manager: Hub.count takes an integer, given a number"},
        {"shown", FieldValue{}, "Cannot set Hub.shown on Manager: Hub.shown takes a flag (true/false), given null"},
        {"probe", holder.id(),
         "Cannot set Hub.probe on Manager: Hub.probe takes a component reference to Probe, given one to Holder"},
        {"probe", manager.id(),
         "Cannot set Hub.probe on Manager: Hub.probe takes a component reference \"@path\", given an object "
         "reference \"@path\""},
    };
    for (const MisfitCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(set_field(hub, c.field, c.value));
        // Comparing with a list of one also fails on a second line for the same mistake.
        EXPECT_EQ(new_errors(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(hub.label, "kept");
    EXPECT_EQ(hub.count, 4);
    // These two were never set, so they must still hold their defaults after the refused writes.
    EXPECT_FALSE(hub.shown);
    EXPECT_FALSE(hub.probe);
    // A failed read gives nullopt, which differs from a reference that is merely unset: that one
    // reads as an empty id.
    EXPECT_EQ(get_field(hub, "nothing"), std::nullopt);
    EXPECT_EQ(new_errors(), std::vector<std::string>{"Cannot read Hub.nothing on Manager: Hub has no field nothing"});
}

TEST_F(FieldAccessTest, ASingletonsFieldsAreReachedByClassName) {
    // The lookup goes through this static member, which belongs to the class and not to the
    // fixture, so a test that relies on it assigns it first.
    Hub::instance = &hub;
    EXPECT_TRUE(set_singleton_field("Hub", "label", std::string("6")));
    EXPECT_TRUE(set_singleton_field("Hub", "shown", true));
    EXPECT_EQ(hub.label, "6");
    EXPECT_EQ(get_singleton_text("Hub", "label"), "6");
    EXPECT_EQ(get_singleton_flag("Hub", "shown"), true);
    // Nothing has written rate, so this reads its default.
    EXPECT_EQ(get_singleton_number("Hub", "rate"), 0.0f);
    EXPECT_EQ(get_singleton_field("Hub", "probe"), FieldValue(ComponentId{}));

    // A class may keep its singleton under another name.
    Hub& other = rt.world().create_object("Other").add_component<Hub>();
    Hub::Instash = &other;
    // The braces name the class and then the class-wide field that holds the singleton. With the
    // class name alone, the field is "instance", as the error texts below show.
    EXPECT_TRUE(set_singleton_field({"Hub", "Instash"}, "count", 9));
    EXPECT_EQ(other.count, 9);
    EXPECT_EQ(get_singleton_int({"Hub", "Instash"}, "count"), 9);
    // The write reached the component held by Instash, and the one held by instance stayed as it
    // was.
    EXPECT_EQ(hub.count, 0);
    EXPECT_TRUE(new_errors().empty());
}

// What becomes of the singleton before the access.
enum class Held { Live, Null, DestroyedThisFrame, DestroyedAndGone };

// One way to miss a singleton's field. The reason completes both the "Cannot set" and the "Cannot
// read" line; readable marks a case where only the write fails, because the field exists and just
// the value has the wrong type.
struct SingletonCase {
    const char* what;
    Held held;
    SingletonName singleton;
    const char* field;
    FieldValue value;
    const char* why;  // after "Cannot set|read SINGLETON.FIELD: "
    bool readable = false;
};

// Walks the lookup from its first step to its last: the class, its class-wide field, the component
// held there, then the field and the value's type. Each case tries a write and, unless it is
// marked readable, a read.
TEST_F(FieldAccessTest, EachWayASingletonFieldIsMissedIsOneLineAndNoChange) {
    const std::string x = "x";
    const SingletonCase cases[] = {
        {"no class", Held::Live, {"Nope"}, "label", x, "no class named Nope"},
        {"no such class-wide field", Held::Live, {"Hub", "Instance"}, "label", x, "Hub has no class-wide field Instance"},
        {"a class-wide field of another type", Held::Live, {"Hub", "level"}, "label", x,
         "Hub.level does not hold a component"},
        {"null", Held::Null, {"Hub"}, "label", x, "Hub.instance is null"},
        {"destroyed this frame", Held::DestroyedThisFrame, {"Hub"}, "label", x, "Hub.instance is destroyed"},
        {"destroyed and gone", Held::DestroyedAndGone, {"Hub"}, "label", x, "Hub.instance is destroyed"},
        {"no field", Held::Live, {"Hub"}, "nothing", x, "Hub has no field nothing"},
        {"wrong type", Held::Live, {"Hub"}, "label", true, "Hub.label takes a text, given a flag (true/false)", true},
    };
    for (const SingletonCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own object, because some cases destroy theirs.
        GameObject& o = rt.world().create_object("Singleton");
        Hub& h = o.add_component<Hub>();
        h.label = "kept";
        // In the null case the component still exists but nothing points to it, so its label can
        // be checked as well.
        Hub::instance = c.held == Held::Null ? Ref<Hub>() : Ref<Hub>(&h);
        // The object counts as destroyed from this call on, yet h can still be read until the
        // frame runs. That is why the first of these two cases may check the label and the second
        // may not.
        if (c.held == Held::DestroyedThisFrame || c.held == Held::DestroyedAndGone) rt.world().destroy(o);
        if (c.held == Held::DestroyedAndGone) rt.frame();
        // Discards anything the setup logged, so the next check sees only the lines of the access
        // itself.
        new_errors();

        // Gives "Hub.instance.label" for a singleton named by its class alone.
        const std::string target = c.singleton.class_name + "." + c.singleton.field + "." + c.field;
        EXPECT_FALSE(set_singleton_field(c.singleton, c.field, c.value));
        EXPECT_EQ(new_errors(), std::vector<std::string>{"Cannot set " + target + ": " + c.why});
        // After the frame h refers to a component that is gone, so it must not be touched.
        if (c.held != Held::DestroyedAndGone) {
            EXPECT_EQ(h.label, "kept");
        }
        // Reading label as it is would succeed here and log nothing, so the read checks below do
        // not apply.
        if (c.readable) continue;
        EXPECT_EQ(get_singleton_field(c.singleton, c.field), std::nullopt);
        EXPECT_EQ(new_errors(), std::vector<std::string>{"Cannot read " + target + ": " + c.why});
    }
}

// The field exists and can be read; it is the type asked for that does not match. The result is
// nullopt and not a converted value.
TEST_F(FieldAccessTest, ATypedReadOfAnotherTypeIsOneLine) {
    Hub::instance = &hub;
    hub.label = "text";
    EXPECT_EQ(get_singleton_flag("Hub", "label"), std::nullopt);
    EXPECT_EQ(get_singleton_text("Hub", "shown"), std::nullopt);
    EXPECT_EQ(new_errors(), (std::vector<std::string>{
                                "Cannot read Hub.instance.label: Hub.label holds a text, not a flag (true/false)",
                                "Cannot read Hub.instance.shown: Hub.shown holds a flag (true/false), not a text"}));
}

TEST_F(FieldAccessTest, ClassWideFieldsAreSetAndReadByName) {
    EXPECT_EQ(get_class_field("Hub", "motto"), FieldValue(std::string("hello")));
    EXPECT_TRUE(set_class_field("Hub", "motto", std::string("bye")));
    EXPECT_EQ(Hub::motto, "bye");
    // A class-wide reference takes a component id just as a component's own field does.
    EXPECT_TRUE(set_class_field("Hub", "instance", hub.id()));
    EXPECT_EQ(Hub::instance.get(), &hub);
    EXPECT_TRUE(new_errors().empty());

    // These texts have no "on Manager" part, since a class-wide field belongs to no object.
    const MisfitCase cases[] = {
        {"motto", 3, "Cannot set Hub.motto: Hub.motto takes a text, given an integer"},
        {"nothing", 3, "Cannot set Hub.nothing: Hub has no class-wide field nothing"},
        {"instance", kid.id(), "Cannot set Hub.instance: Hub.instance takes a component reference to Hub, given one to Probe"},
    };
    for (const MisfitCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(set_class_field("Hub", c.field, c.value));
        EXPECT_EQ(new_errors(), std::vector<std::string>{c.line});
    }
    // The integer would not fit motto either, but the unknown class is the reason reported.
    EXPECT_FALSE(set_class_field("Nope", "motto", 1));
    EXPECT_EQ(get_class_field("Nope", "motto"), std::nullopt);
    EXPECT_EQ(new_errors(), (std::vector<std::string>{"Cannot set Nope.motto: no class named Nope",
                                                      "Cannot read Nope.motto: no class named Nope"}));
    // The values set by the successful writes above must survive all the refused ones.
    EXPECT_EQ(Hub::motto, "bye");
    EXPECT_EQ(Hub::instance.get(), &hub);
}

}  // namespace
}  // namespace wrapline
