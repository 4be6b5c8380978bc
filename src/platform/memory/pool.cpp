#include "platform/memory/pool.h"

#include <algorithm>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SR_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define SR_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define SR_POISON(block, bytes)
#define SR_UNPOISON(block, bytes)
#endif

namespace sr {

namespace {

// Pools are used from the main thread, but a shared pointer may drop its
// last owner on a worker thread.
std::mutex& poolsLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

BlockPool* everyPool = nullptr;

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kMostSlabBlocks = 4096;

} // namespace

BlockPool::BlockPool(std::size_t blockSize, bool oneThread)
    : blockSize_((std::max(blockSize, sizeof(Free)) + kAlign - 1) / kAlign * kAlign), oneThread_(oneThread) {
    std::lock_guard lock(poolsLock());
    nextPool_ = everyPool;
    everyPool = this;
}

// A free block holds the link to the next; the rest of it is poisoned, so a
// freed object read again is reported as with the heap.
void BlockPool::push(void* block) {
    auto* freed = static_cast<Free*>(block);
    freed->next = free_;
    free_ = freed;
    SR_POISON(reinterpret_cast<std::byte*>(block) + sizeof(Free), blockSize_ - sizeof(Free));
}

void BlockPool::grow() {
    auto* slab = static_cast<std::byte*>(::operator new(blockSize_ * slabBlocks_));
    for (std::size_t i = slabBlocks_; i-- > 0;) push(slab + i * blockSize_);
    reserved_ += blockSize_ * slabBlocks_;
    slabBlocks_ = std::min(slabBlocks_ * 2, kMostSlabBlocks);
}

void* BlockPool::allocate() {
    std::unique_lock lock(poolsLock(), std::defer_lock);
    if (!oneThread_) lock.lock();
    if (!free_) grow();
    Free* block = free_;
    free_ = block->next;
    used_ += blockSize_;
    SR_UNPOISON(block, blockSize_);
    return block;
}

void BlockPool::free(void* block) {
    std::unique_lock lock(poolsLock(), std::defer_lock);
    if (!oneThread_) lock.lock();
    push(block);
    used_ -= blockSize_;
}

std::size_t BlockPool::bytesInUse() {
    std::lock_guard lock(poolsLock());
    std::size_t total = 0;
    for (auto* pool = everyPool; pool; pool = pool->nextPool_) total += pool->used_;
    return total;
}

std::size_t BlockPool::bytesReserved() {
    std::lock_guard lock(poolsLock());
    std::size_t total = 0;
    for (auto* pool = everyPool; pool; pool = pool->nextPool_) total += pool->reserved_;
    return total;
}

} // namespace sr
