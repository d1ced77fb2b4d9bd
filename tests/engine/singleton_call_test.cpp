// Calls on a class's singleton by name pick the overload by argument count.
#include "engine/singleton_call.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Hub;
using testing::test_options;

TEST(SingletonCall, WithAndWithoutAnArgumentReachTheirOverloads) {
    Runtime rt(test_options());
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Op"), SingletonCall::Absent);
    EXPECT_FALSE(call_instance_or_log("Hub", "Op", "Hub is absent: Op skipped"));
    EXPECT_EQ(rt.log().lines().back().text, "Hub is absent: Op skipped");

    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    Hub::instance = &hub;
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Op"), SingletonCall::Called);
    EXPECT_TRUE(call_instance_or_log("Hub", "Op", "", true));
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Names"), SingletonCall::NoOperation);
    EXPECT_EQ(call_on_singleton("Hub", "instance", "Names", std::vector<std::string>{"a"}), SingletonCall::Called);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"Op()", "Op(true)", "Names(a)"}));
}

}  // namespace
}  // namespace wrapline
