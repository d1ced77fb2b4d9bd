/*
 * Checks that a pooled value is reached through a handle whose index and generation both match the
 * slot's present use. The look-up test walks a table: a row's builder puts a new pool into some
 * state and returns one handle, which the test then looks up in that same pool. The remaining
 * tests cover the reset of a released slot, a pool that starts above index 0, and the equality and
 * hashing of handles.
 */
#include "engine/core/slot_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace wrapline {
namespace {

struct TestTag;
using TestId = Handle<TestTag>;
using Pool = SlotPool<TestId, std::string>;

static_assert(!std::is_same_v<ObjectId, ComponentId>, "each tag makes a type of its own");

struct LookUpCase {
    const char* name;
    std::function<TestId(Pool&)> handle;  // builds the pool's state, hands back the handle to look up
    bool finds;
};

const LookUpCase kLookUpCases[] = {
    {"a fresh handle finds its slot", [](Pool& p) { return p.acquire(); }, true},
    {"a freed slot's handle is stale",
     [](Pool& p) {
         TestId h = p.acquire();
         p.release(h.index);
         return h;
     },
     false},
    {"the old handle of a reused slot stays stale",
     [](Pool& p) {
         TestId old = p.acquire();
         p.release(old.index);
         TestId fresh = p.acquire();
         EXPECT_EQ(fresh.index, old.index) << "a freed slot is reused";
         EXPECT_NE(fresh.generation, old.generation);
         return old;
     },
     false},
    {"the new handle of a reused slot finds it",
     [](Pool& p) {
         // release() takes a bare index, so the first handle can be dropped at once.
         p.release(p.acquire().index);
         return p.acquire();
     },
     true},
    {"the null handle names nothing, even with slot 0 live",
     [](Pool& p) {
         EXPECT_EQ(p.acquire().index, 0u);
         return TestId{};
     },
     false},
    {"an index past the end names nothing",
     [](Pool& p) {
         p.acquire();
         // Generation 1 keeps this handle from being null, so the index has to rule it out: a
         // single acquire() has not reached slot 7.
         return TestId{7, 1};
     },
     false},
};

TEST(SlotPool, LooksUpHandlesByIndexAndGeneration) {
    for (const LookUpCase& c : kLookUpCases) {
        SCOPED_TRACE(c.name);
        Pool pool;
        const TestId h = c.handle(pool);
        EXPECT_EQ(pool.find(h) != nullptr, c.finds);
        EXPECT_EQ(h.is_null(), h.generation == 0) << "one null rule";
    }
}

TEST(SlotPool, AReleasedSlotStartsAgainFromTheDefaultValue) {
    Pool pool;
    TestId a = pool.acquire();
    *pool.find(a) = "kept";
    // Held throughout, to show that releasing and reusing a's slot leaves a neighbour alone.
    TestId b = pool.acquire();
    EXPECT_EQ(pool.live_count(), 2u);
    pool.release(a.index);
    EXPECT_EQ(pool.live_count(), 1u);
    EXPECT_FALSE(pool.is_live(a.index));
    TestId again = pool.acquire();
    ASSERT_NE(pool.find(again), nullptr);
    EXPECT_EQ(*pool.find(again), "") << "nothing of the last user is left";
    EXPECT_EQ(pool.id_of(again.index), again);
    EXPECT_NE(pool.find(b), nullptr);
}

TEST(SlotPool, SlotsBelowTheFirstIndexAreNeverHandedOut) {
    Pool pool(1);
    EXPECT_EQ(pool.acquire().index, 1u);
    // Not a null handle, as its generation is 1, yet the skipped slot still gives nothing.
    EXPECT_EQ(pool.find(TestId{0, 1}), nullptr);
    EXPECT_EQ(pool.live_count(), 1u);
}

TEST(Handle, IsEqualAndHashesAlikeOnlyWithTheSameIndexAndGeneration) {
    struct Case {
        TestId a, b;
        bool equal;
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}, true},
        {{1, 1}, {1, 2}, false},  // the same slot after a reuse
        {{1, 1}, {2, 1}, false},
        {{}, {}, true},
        {{}, {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.index) + "." + std::to_string(c.a.generation) + " vs " +
                     std::to_string(c.b.index) + "." + std::to_string(c.b.generation));
        EXPECT_EQ(c.a == c.b, c.equal);
        std::unordered_set<TestId> set{c.a};
        // The set holds just a, so b is counted when it both hashes and compares equal; an equal
        // pair with different hashes could be missed here.
        EXPECT_EQ(set.count(c.b) == 1, c.equal);
    }
}

}  // namespace
}  // namespace wrapline
