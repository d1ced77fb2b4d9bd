/*
 * Checks that a callback list fires its entries in the order they were added, and that reflection
 * sees their names but cannot change them.
 */
#include "engine/core/callback_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wrapline {
namespace {

TEST(CallbackList, FiresInOrderAndAnEntryAddedWhileFiringWaitsForTheNextFire) {
    CallbackList list;
    std::vector<std::string> calls;
    list.add("first", [&] { calls.push_back("first"); });
    // Adds a "late" on every fire: the second fire runs the one from the first, and the one it
    // adds itself waits again, so only one "late" is expected.
    list.add("second", [&] {
        calls.push_back("second");
        list.add("late", [&] { calls.push_back("late"); });
    });
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    list.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
}

TEST(CallbackList, ReflectionReadsTheNamesAndCannotWriteEntries) {
    CallbackList list;
    list.add("InvokeIrs", [] {});
    using Traits = FieldTraits<CallbackList>;
    EXPECT_EQ(Traits::kind, FieldKind::TextList);
    EXPECT_EQ(Traits::to_value(list), FieldValue(std::vector<std::string>{"InvokeIrs"}));
    // Two names offered to a list of one: neither its name nor its size may change.
    Traits::from_value(std::vector<std::string>{"Other", "More"}, list);
    EXPECT_EQ(list.names(), std::vector<std::string>{"InvokeIrs"});
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace wrapline
