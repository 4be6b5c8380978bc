#include <gtest/gtest.h>

#include "platform/memory/pool.h"

namespace sr {
namespace {

struct Pooled {
    int value;
    explicit Pooled(int v) : value(v) {}
};

TEST(BlockPool, BlocksOfATypeSitSideBySideAndComeBackWhenFreed) {
    const auto before = BlockPool::bytesInUse();
    auto first = makePooled<Pooled>(1);
    auto second = makePooled<Pooled>(2);
    const auto gap = reinterpret_cast<std::uintptr_t>(second.get()) - reinterpret_cast<std::uintptr_t>(first.get());
    EXPECT_LE(gap, 64u) << "one block after the other, shared count included";
    EXPECT_EQ(second->value, 2);
    const auto inUse = BlockPool::bytesInUse();
    EXPECT_GT(inUse, before);

    const void* freed = second.get();
    second.reset();
    EXPECT_LT(BlockPool::bytesInUse(), inUse);
    auto again = makePooled<Pooled>(3);
    EXPECT_EQ(again.get(), freed) << "the freed block is the next handed out";
    EXPECT_EQ(again->value, 3);
}

} // namespace
} // namespace sr
