// Operations by name: one name may carry a call without an argument and one
// with, and the argument may be of any type a field may have.
#include "engine/core/type_registry.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Hub;
using testing::Probe;
using testing::test_options;

TEST(Operations, TheArgumentCountPicksTheOverload) {
    Runtime rt(test_options());
    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    const TypeInfo& type = hub.type();
    const OperationInfo* none = type.operation("Op", 0);
    const OperationInfo* one = type.operation("Op", 1);
    ASSERT_TRUE(none && one);
    EXPECT_NE(none, one);
    EXPECT_EQ(none->arg, std::nullopt);
    EXPECT_EQ(one->arg, FieldKind::Bool);
    EXPECT_EQ(type.operation("Op"), none);  // the first registered
    EXPECT_EQ(type.operation("Names", 0), nullptr);
    EXPECT_EQ(type.operation("Nothing", 0), nullptr);

    none->call(hub, {});
    one->call(hub, true);
    one->call(hub, false);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"Op()", "Op(true)", "Op(false)"}));
}

TEST(Operations, AnArgumentMayBeAListOrAComponentReference) {
    Runtime rt(test_options());
    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    Probe& kid = rt.world().create_object("Kid").add_component<Probe>();
    const OperationInfo* names = hub.type().operation("Names", 1);
    const OperationInfo* pick = hub.type().operation("Pick", 1);
    ASSERT_TRUE(names && pick);
    EXPECT_EQ(names->arg, FieldKind::TextList);
    EXPECT_EQ(pick->arg, FieldKind::Component);
    EXPECT_EQ(pick->arg_ref_type, "Probe");

    names->call(hub, std::vector<std::string>{"a", "b"});
    pick->call(hub, kid.id());
    // A missing or ill-typed argument arrives as the type's default.
    pick->call(hub, {});
    names->call(hub, 3);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"Names(a,b)", "Pick(Kid)", "Pick(null)", "Names()"}));
}

}  // namespace
}  // namespace wrapline
