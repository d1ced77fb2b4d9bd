/*
 * Checks the table that hands out Java handles, each an index with a generation. A handle is
 * reserved first, then marked as made or failed, and freed at the end; check gives nullopt for a
 * usable handle and an error text otherwise. Freeing lets the index serve again under another
 * generation, which is how a stale copy is told from the new holder.
 */
#include "engine/java/java_handle_slots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wrapline {
namespace {

TEST(JavaHandleSlots, ReservedHandlesAreDistinctAndUsable) {
    JavaHandleSlots slots;
    JavaHandle a = slots.reserve(), b = slots.reserve();
    EXPECT_FALSE(a.is_null());
    EXPECT_NE(a, b);
    slots.mark_made(a);
    EXPECT_EQ(slots.check(a), std::nullopt);
    EXPECT_EQ(slots.check(JavaHandle{}), std::nullopt) << "null is a fine argument";
    // Reserving is enough to count as live: b was never marked made.
    EXPECT_EQ(slots.live(), 2u);
}

TEST(JavaHandleSlots, AFreedSlotComesBackUnderANewGeneration) {
    JavaHandleSlots slots;
    JavaHandle old = slots.reserve();
    slots.mark_made(old);
    slots.free(old);
    EXPECT_EQ(slots.live(), 0u);
    EXPECT_THAT(slots.check(old).value_or(""), ::testing::HasSubstr("released handle"));

    JavaHandle fresh = slots.reserve();
    slots.mark_made(fresh);
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_NE(fresh.generation, old.generation);
    EXPECT_EQ(slots.check(fresh), std::nullopt);
    EXPECT_THAT(slots.check(old).value_or(""), ::testing::HasSubstr("released handle"));
    slots.free(old);  // a stale free leaves the new object alone
    EXPECT_EQ(slots.check(fresh), std::nullopt);
    EXPECT_EQ(slots.live(), 1u);
}

TEST(JavaHandleSlots, AFailedHandleCarriesItsError) {
    JavaHandleSlots slots;
    JavaHandle h = slots.reserve();
    slots.mark_failed(h, "no class com.nope.Missing");
    // A failed handle keeps its slot and its reason until it is freed; after that it reads like
    // any other released one.
    EXPECT_EQ(slots.check(h), "handle " + std::to_string(h.index) + " was never made: no class com.nope.Missing");
    slots.free(h);
    EXPECT_THAT(slots.check(h).value_or(""), ::testing::HasSubstr("released handle"));
}

TEST(JavaHandleSlots, UnknownHandlesReadAsReleased) {
    JavaHandleSlots slots;
    EXPECT_THAT(slots.check(JavaHandle{7, 1}).value_or(""), ::testing::HasSubstr("released handle 7.1"));
}

}  // namespace
}  // namespace wrapline
