/*
 * Checks that a BlockPool places a type's blocks close together, counts its bytes, hands a freed
 * block out again first and can be found by its number.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/memory/pool.h"

namespace sr {
namespace {

struct Pooled {
    int value;
};

TEST(BlockPool, BlocksOfATypeSitSideBySideAndComeBackWhenFreed) {
    auto& pool = BlockPool::of<Pooled>();
    const auto before = BlockPool::bytesInUse();
    void* first = pool.allocate();
    void* second = pool.allocate();
    // Unsigned, so a second block lying before the first would wrap to a huge gap and fail.
    const auto gap = reinterpret_cast<std::uintptr_t>(second) - reinterpret_cast<std::uintptr_t>(first);
    EXPECT_LE(gap, 16u) << "one block after the other";
    const auto inUse = BlockPool::bytesInUse();
    EXPECT_GT(inUse, before);

    pool.free(second);
    EXPECT_LT(BlockPool::bytesInUse(), inUse);
    EXPECT_EQ(pool.allocate(), second) << "the freed block is the next handed out";
    EXPECT_EQ(&BlockPool::numbered(pool.number()), &pool);
}

} // namespace
} // namespace sr
