#pragma once
// Scene objects and components come from pools, one per type, of equal-sized
// blocks carved from large slabs: the agents, bodies or objects that one pass
// walks lie side by side in the order they were made instead of scattered over
// the heap among everything else a scene builds. Freed blocks are kept for
// the next objects of their type; slabs live as long as the process. A slab
// is carved as blocks are asked for, so its untouched rest takes no memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sr {

class BlockPool {
public:
    // A pool used by one thread only may skip the lock. Blocks are aligned as
    // operator new aligns, unless the type asks for less.
    explicit BlockPool(std::size_t blockSize, bool oneThread = false, std::size_t align = alignof(std::max_align_t));
    void* allocate();
    void free(void* block);
    // Bytes in blocks handed out and not freed, over every pool.
    static std::size_t bytesInUse();
    // Bytes held by every pool's slabs, handed out or not.
    static std::size_t bytesReserved();

    template <class U>
    static BlockPool& of() {
        static_assert(alignof(U) <= alignof(std::max_align_t));
        // never destroyed: blocks may be freed at exit
        static BlockPool* pool = new BlockPool(sizeof(U), false, alignof(U));
        return *pool;
    }
    // Pools are numbered as made, so an object can name its pool in two bytes.
    std::uint16_t number() const { return number_; }
    static BlockPool& numbered(std::uint16_t number);

private:
    struct Free {
        Free* next;
    };
    void grow();

    std::size_t blockSize_;
    bool oneThread_;
    std::uint16_t number_;
    std::size_t slabBlocks_ = 64;
    Free* free_ = nullptr;
    std::vector<std::byte*> slabs_;
    std::byte* carve_ = nullptr; // the newest slab's blocks not handed out yet
    std::byte* carveEnd_ = nullptr;
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;
    BlockPool* nextPool_ = nullptr;
};

} // namespace sr
