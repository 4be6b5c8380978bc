#pragma once
// Scene objects and components have one owner each (the engine, their
// object) and come from their type's pool (memory/pool.h): no shared count
// beside them. The block goes back to its pool when the owner lets go.
#include <memory>
#include <utility>

#include "platform/core/entity.h"
#include "platform/memory/pool.h"

namespace sr {

struct ReturnToPool {
    static void cameFrom(Entity& entity, const BlockPool& pool) { entity.pool_ = pool.number(); }
    void operator()(Entity* entity) const {
        BlockPool& pool = BlockPool::numbered(entity->pool_);
        void* block = dynamic_cast<void*>(entity); // the whole object, whichever base comes first
        entity->~Entity();
        pool.free(block);
    }
};

template <class T>
using Owned = std::unique_ptr<T, ReturnToPool>;

template <class T, class... Args>
Owned<T> makeOwned(Args&&... args) {
    BlockPool& pool = BlockPool::of<T>();
    void* block = pool.allocate();
    T* made;
    try {
        made = new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        pool.free(block);
        throw;
    }
    ReturnToPool::cameFrom(*made, pool);
    return Owned<T>(made);
}

} // namespace sr
