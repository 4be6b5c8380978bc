/*
 * Hands out equal-sized blocks from slabs that grow in number as needed. Each pool keeps a list of
 * freed blocks and a carving position in its newest slab, and registers itself at construction in
 * a list for the totals and a table for lookup by number. One lock guards that registry and the
 * blocks of every pool not marked as single-threaded.
 */
#include "platform/memory/pool.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <stdexcept>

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

// Pools are used from the main thread, but a block may be freed on a worker
// thread.
std::mutex& poolsLock() {
    // Never deleted, so blocks freed during exit still find a live mutex.
    static auto* lock = new std::mutex;
    return *lock;
}

BlockPool* everyPool = nullptr;

std::vector<BlockPool*>& poolsByNumber() {
    static auto* pools = new std::vector<BlockPool*>;
    return *pools;
}

// Rounds up to a multiple of align: 20 bytes at 8 gives 27 / 8 = 3, so 24.
std::size_t roundUp(std::size_t bytes, std::size_t align) { return (bytes + align - 1) / align * align; }
constexpr std::size_t kMostSlabBlocks = 4096;

} // namespace

// A block must have room and alignment for the free-list link, however small the type.
BlockPool::BlockPool(std::size_t blockSize, bool oneThread, std::size_t align)
    : blockSize_(roundUp(std::max(blockSize, sizeof(Free)), std::max(align, alignof(Free)))), oneThread_(oneThread) {
    std::lock_guard lock(poolsLock());
    auto& numbered = poolsByNumber();
    // The number must fit 16 bits: with 65536 pools made, the last has number 65535 and the next
    // throws.
    if (numbered.size() > UINT16_MAX) throw std::length_error("more than 65536 block pools");
    number_ = static_cast<std::uint16_t>(numbered.size());
    numbered.push_back(this);
    nextPool_ = everyPool;
    everyPool = this;
}

BlockPool& BlockPool::numbered(std::uint16_t number) {
    std::lock_guard lock(poolsLock());
    return *poolsByNumber()[number];
}

// A slab is poisoned whole and each block unpoisoned as it is handed out;
// a freed block is poisoned again past its link to the next, so a freed
// object read again is reported as with the heap.
void BlockPool::grow() {
    auto* slab = static_cast<std::byte*>(::operator new(blockSize_ * slabBlocks_));
    slabs_.push_back(slab);
    SR_POISON(slab, blockSize_ * slabBlocks_);
    carve_ = slab;
    carveEnd_ = slab + blockSize_ * slabBlocks_;
    reserved_ += blockSize_ * slabBlocks_;
    // Slabs double from 64 blocks up to 4096, reached at the seventh.
    slabBlocks_ = std::min(slabBlocks_ * 2, kMostSlabBlocks);
}

void* BlockPool::allocate() {
    std::unique_lock lock(poolsLock(), std::defer_lock);
    if (!oneThread_) lock.lock();
    void* block;
    if (free_) {
        block = free_;
        free_ = free_->next;
    } else {
        // Both pointers start null, so the first allocation grows too.
        if (carve_ == carveEnd_) grow();
        block = carve_;
        carve_ += blockSize_;
    }
    used_ += blockSize_;
    SR_UNPOISON(block, blockSize_);
    return block;
}

void BlockPool::free(void* block) {
    std::unique_lock lock(poolsLock(), std::defer_lock);
    if (!oneThread_) lock.lock();
    // The link overwrites the block's first bytes, so its object must already be destroyed. The
    // block must come from this pool.
    auto* freed = static_cast<Free*>(block);
    freed->next = free_;
    free_ = freed;
    SR_POISON(reinterpret_cast<std::byte*>(block) + sizeof(Free), blockSize_ - sizeof(Free));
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
