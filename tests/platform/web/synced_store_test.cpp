// The page's store: every kind of write is followed by a save of the data
// folder; reads are not.
#include "platform/web/synced_store.h"

#include <gtest/gtest.h>

#include "engine/store/memory_store.h"

namespace wrapline {
namespace {

TEST(SyncedStore, EachWriteAndOnlyWritesAreFollowedByASave) {
    int saves = 0;
    SyncedStore store(std::make_unique<MemoryStore>(), [&saves] { ++saves; });
    store.set_int("CurrentLevelNo", 3);
    store.set_text("CrossProm1.0", "x");
    store.set_int_if_absent("UserCount", 1);
    store.raise_int("CurrentLevelNo", 4);
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(store.get_int("CurrentLevelNo", 0), 4);
    EXPECT_EQ(store.get_text("CrossProm1.0", ""), "x");
    EXPECT_TRUE(store.has_key("UserCount"));
    EXPECT_EQ(store.entries().size(), 3u);
    EXPECT_EQ(saves, 4) << "reads save nothing";
}

}  // namespace
}  // namespace wrapline
