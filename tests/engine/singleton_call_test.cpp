// Calls on a class's singleton by name: absent instances, and the overload
// picked by argument count.
#include "engine/singleton_call.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::test_options;

// A manager in the usual shape: it holds itself in a class-wide `instance`.
class Manager : public Component {
public:
    static constexpr const char* kTypeName = "Manager";
    // Static, so it outlives each test's Runtime; the next fixture's manager overwrites it in
    // awake().
    static Ref<Manager> instance;
    int calls = 0;
    static void reflect(TypeBuilder<Manager>& t) {
        t.op("Ping", &Manager::Ping).static_field("instance", &Manager::instance);
    }
    // Runs inside add_component, before any frame, which is why the tests can call the singleton
    // right after adding the component.
    void awake() override { instance = Ref<Manager>(this); }
    void Ping() { ++calls; }
};
Ref<Manager> Manager::instance;

RuntimeOptions manager_options() {
    RuntimeOptions o = test_options();
    auto base = o.register_types;
    // `base` is a copy of the old function, because o.register_types is replaced by this very
    // lambda. The test types are registered first and Manager is added to them.
    o.register_types = [base](TypeRegistry& t) {
        base(t);
        t.add<Manager>();
    };
    return o;
}

class SingletonCallTest : public ::testing::Test {
protected:
    // Declared before `manager`, since members are initialised in declaration order and the
    // manager is made in this runtime's world.
    Runtime rt{manager_options()};
    Manager& manager = rt.world().create_object("Managers").add_component<Manager>();

    int skipped_lines() {
        int n = 0;
        // Counts only exact matches, so other lines the runtime logs don't disturb the result.
        for (auto& l : rt.log().lines()) n += l.text == "no manager: skipped";
        return n;
    }
};

TEST_F(SingletonCallTest, CallsTheInstanceByName) {
    EXPECT_EQ(call_on_singleton("Manager", "instance", "Ping"), SingletonCall::Called);
    EXPECT_TRUE(call_instance_or_log("Manager", "Ping", "no manager: skipped"));
    EXPECT_EQ(manager.calls, 2);
    EXPECT_EQ(skipped_lines(), 0);
    // With a live instance, a missing operation gives NoOperation. An unknown class or an unknown
    // field gives Absent, the same answer as a null instance.
    EXPECT_EQ(call_on_singleton("Manager", "instance", "NoSuch"), SingletonCall::NoOperation);
    EXPECT_EQ(call_on_singleton("NoSuchClass", "instance", "Ping"), SingletonCall::Absent);
    EXPECT_EQ(call_on_singleton("Manager", "no_field", "Ping"), SingletonCall::Absent);
}

// Destroying the object must take its components along for lookups at once, not at the next frame.
// Of the two calls that follow, only call_instance_or_log writes a line, hence one skipped line.
TEST_F(SingletonCallTest, ADestroyedInstanceIsAbsentInTheSameFrame) {
    rt.world().destroy(manager.object());  // no frame ran since
    EXPECT_FALSE(Manager::instance);       // the class-wide reference reads as null
    EXPECT_EQ(Manager::instance.get(), nullptr);
    EXPECT_EQ(call_on_singleton("Manager", "instance", "Ping"), SingletonCall::Absent);
    EXPECT_FALSE(call_instance_or_log("Manager", "Ping", "no manager: skipped"));
    EXPECT_EQ(manager.calls, 0);
    EXPECT_EQ(skipped_lines(), 1);
}

TEST_F(SingletonCallTest, ADestroyedInstanceComponentIsAbsentWhileItsObjectStays) {
    // This overload takes the component alone; its object "Managers" stays in the world, and the
    // reference must still read as null.
    rt.world().destroy(manager);
    EXPECT_FALSE(Manager::instance);
    EXPECT_EQ(call_on_singleton("Manager", "instance", "Ping"), SingletonCall::Absent);
    EXPECT_EQ(manager.calls, 0);
    // A new manager takes the place at once.
    Manager& next = rt.world().create_object("Next").add_component<Manager>();
    EXPECT_EQ(call_on_singleton("Manager", "instance", "Ping"), SingletonCall::Called);
    EXPECT_EQ(next.calls, 1);
}

using testing::Hub;

// Before a Hub exists both calls report absence, and the logging one writes its message as given.
// Once there is one, the arguments passed select the overload.
TEST(SingletonCall, WithAndWithoutAnArgumentReachTheirOverloads) {
    Runtime rt(test_options());
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Op"), SingletonCall::Absent);
    EXPECT_FALSE(call_instance_or_log("Hub", "Op", "Hub is absent: Op skipped"));
    EXPECT_EQ(rt.log().lines().back().text, "Hub is absent: Op skipped");

    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    // The test sets the instance by hand here, where Manager does it in awake().
    Hub::instance = &hub;
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Op"), SingletonCall::Called);
    EXPECT_TRUE(call_instance_or_log("Hub", "Op", "", true));
    // Names needs an argument, so a call without one finds no match and leaves no entry in
    // hub.calls. That is why the final list has three entries for four calls.
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Names"), SingletonCall::NoOperation);
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Names", std::vector<std::string>{"a"}), SingletonCall::Called);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"Op()", "Op(true)", "Names(a)"}));
}

}  // namespace
}  // namespace wrapline
