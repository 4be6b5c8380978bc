#pragma once
// Scene objects and components come from pools, one per type, of equal-sized
// blocks carved from large slabs: the agents, bodies or objects that one pass
// walks lie side by side in the order they were made instead of scattered over
// the heap among everything else a scene builds. Freed blocks are kept for
// the next objects of their type; slabs live as long as the process.
#include <cstddef>
#include <memory>
#include <new>

namespace sr {

class BlockPool {
public:
    // A pool used by one thread only may skip the lock.
    explicit BlockPool(std::size_t blockSize, bool oneThread = false);
    void* allocate();
    void free(void* block);
    // Bytes in blocks handed out and not freed, over every pool.
    static std::size_t bytesInUse();
    // Bytes held by every pool's slabs, handed out or not.
    static std::size_t bytesReserved();

    template <class U>
    static BlockPool& of() {
        static BlockPool* pool = new BlockPool(sizeof(U)); // never destroyed: blocks may be freed at exit
        return *pool;
    }

private:
    struct Free {
        Free* next;
    };
    void push(void* block);
    void grow();

    std::size_t blockSize_;
    bool oneThread_;
    std::size_t slabBlocks_ = 64;
    Free* free_ = nullptr;
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;
    BlockPool* nextPool_ = nullptr;
};

template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t));
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(BlockPool::of<T>().allocate());
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) ::operator delete(p);
        else BlockPool::of<T>().free(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

// make_shared from T's pool: the object and its shared count in one block.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

} // namespace sr
