#include "engine/core/timers.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

using testing::Hub;
using testing::Probe;
using testing::probe_calls;
using testing::test_options;

class TimersTest : public ::testing::Test {
protected:
    Runtime rt{test_options()};
    Probe& a = rt.world().create_object("A").add_component<Probe>();
    Probe& b = rt.world().create_object("B").add_component<Probe>();

    std::vector<std::string> pings() const {
        std::vector<std::string> out;
        for (auto& c : probe_calls())
            if (c.find(".Ping") != std::string::npos) out.push_back(c);
        return out;
    }
};

TEST_F(TimersTest, CallsRunByDueTimeThenSchedulingOrder) {
    b.invoke("Ping", 0.5f);
    a.invoke("Ping", 0.2f);
    a.invoke("Ping", 0.5f);
    rt.run_seconds(0.3);
    EXPECT_EQ(pings(), (std::vector<std::string>{"A.Ping"}));
    rt.run_seconds(0.3);
    EXPECT_EQ(pings(), (std::vector<std::string>{"A.Ping", "B.Ping", "A.Ping"}));
}

TEST_F(TimersTest, EachSchedulingAddsOneCall) {
    a.invoke("Ping", 0.1f);
    a.invoke("Ping", 0.1f);
    a.invoke("Ping", 0.1f);
    EXPECT_TRUE(a.is_invoking("Ping"));
    rt.run_seconds(0.2);
    EXPECT_EQ(pings().size(), 3u);
    EXPECT_FALSE(a.is_invoking("Ping"));
}

TEST_F(TimersTest, CancelDropsEveryPendingCallOfThatNameOnly) {
    a.invoke("Ping", 0.1f);
    a.invoke("Ping", 0.2f);
    b.invoke("Ping", 0.1f);
    a.cancel_invoke("Ping");
    EXPECT_FALSE(a.is_invoking("Ping"));
    EXPECT_TRUE(b.is_invoking("Ping"));
    rt.run_seconds(0.5);
    EXPECT_EQ(pings(), (std::vector<std::string>{"B.Ping"}));
}

TEST_F(TimersTest, UnknownNameIsLoggedNeverCalled) {
    a.invoke("NoSuchOperation", 0.1f);
    EXPECT_FALSE(a.is_invoking("NoSuchOperation"));
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_EQ(rt.log().lines().back().level, LogLevel::Error);
    EXPECT_NE(rt.log().lines().back().text.find("Probe.NoSuchOperation"), std::string::npos);
    rt.run_seconds(0.2);
}

TEST_F(TimersTest, CallsOfADestroyedComponentAreDropped) {
    a.invoke("Ping", 0.1f);
    rt.world().destroy(a.object());
    rt.run_seconds(0.3);
    EXPECT_TRUE(pings().empty());
}

class Chain : public Component {
public:
    static constexpr const char* kTypeName = "Chain";
    int runs = 0;
    void Again() {
        ++runs;
        invoke("Again", 0);
    }
    static void reflect(TypeBuilder<Chain>& t) { t.op("Again", &Chain::Again); }
    using Component::invoke;
};

TEST_F(TimersTest, ZeroDelayScheduledFromACallWaitsForTheNextFrame) {
    // A registry of its own: the fixture's context is the one in use.
    TypeRegistry types;
    TypeInfo& info = types.add<Chain>();
    GameObject& o = rt.world().create_object("C");
    Chain& c = static_cast<Chain&>(rt.world().add_component(o, info));
    c.invoke("Again", 0);
    rt.frame();
    EXPECT_EQ(c.runs, 1);
    rt.frame();
    EXPECT_EQ(c.runs, 2);
}

TEST_F(TimersTest, TheTimerCallsTheOverloadWithoutAnArgument) {
    Hub& hub = rt.world().create_object("Manager").add_component<Hub>();
    hub.invoke("Op", 0.1f);
    hub.invoke("Names", 0.1f);  // takes an argument only: nothing to call
    rt.run_seconds(0.2);
    EXPECT_EQ(hub.calls, std::vector<std::string>{"Op()"});
    EXPECT_EQ(rt.log().lines().back().text, "Trying to Invoke method: Hub.Names couldn't be called.");
}

}  // namespace
}  // namespace wrapline
