// The one generational slot table behind object handles, audio sources and physics bodies.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/SlotTable.h"

using namespace rq;

namespace {
struct TestId {
    uint32_t index = 0;
    uint32_t generation = 0;
};
}  // namespace

// An id is an index plus a generation. Removing a value retires the pair, so a second Remove with
// the same id finds nothing and returns false.
TEST(SlotTable, AZeroIdIsNoneAndAFreedSlotNeverAnswersItsOldId) {
    SlotTable<std::string, TestId> table;
    EXPECT_EQ(table.Find(TestId{}), nullptr);
    const TestId a = table.Add("a");
    EXPECT_NE(a.index, 0u) << "slot 0 is never handed out";
    ASSERT_NE(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(a), "a");
    EXPECT_TRUE(table.Remove(a));
    EXPECT_FALSE(table.Remove(a));
    // Add takes the slot Remove just emptied, so a and b share an index and only the generation
    // tells them apart.
    const TestId b = table.Add("b");
    EXPECT_EQ(b.index, a.index) << "the freed slot is reused";
    EXPECT_NE(b.generation, a.generation);
    EXPECT_EQ(table.Find(a), nullptr) << "an old id never reaches the new value";
    EXPECT_EQ(*table.Find(b), "b");
    // The generation is b's own, so the index alone must make this lookup fail.
    EXPECT_EQ(table.Find(TestId{b.index + 5, b.generation}), nullptr);
    EXPECT_EQ(table.Count(), 1u);
}
