/*
 * Files colliders under the cells their bounds reach and takes them out again. The marks kept on
 * each collider (placed_, oversized_ and its cell range) must match the grid's lists, because
 * unplace relies on them to find the entries to erase.
 */
#include "platform/physics/collider_grid.h"

#include <algorithm>

namespace sr {

void ColliderGrid::place(Collider& collider, const Aabb& bounds) {
    const auto from = cells_.cellOf(bounds.min), to = cells_.cellOf(bounds.max);
    // Bounds over too many cells go into one plain list. They leave occupied_ alone, since
    // visitBox goes through that list without clipping.
    const bool oversized = GridCells::tooMany(from, to);
    // Boxes are clipped to what colliders occupy, so a move within the same
    // cells must widen it too.
    if (!oversized) occupied_ = occupied_.min.x > occupied_.max.x ? bounds : occupied_.merged(bounds);
    // Still in the same cells, or still oversized: the lists are already right.
    if (collider.placed_ && collider.oversized_ == oversized &&
        (oversized || (collider.cellsFrom_ == from && collider.cellsTo_ == to)))
        return;
    // Must run before the marks are overwritten, as it reads the old cell range from them.
    unplace(collider);
    collider.placed_ = true;
    collider.oversized_ = oversized;
    if (oversized) {
        oversized_.push_back(&collider);
        return;
    }
    collider.cellsFrom_ = from;
    collider.cellsTo_ = to;
    for (int x = from.x; x <= to.x; ++x)
        for (int y = from.y; y <= to.y; ++y)
            for (int z = from.z; z <= to.z; ++z) filled_[GridCells::key({x, y, z})].push_back(&collider);
}

void ColliderGrid::remove(Collider& collider) {
    unplace(collider);
    collider.visit_ = 0; // another grid's count may reach the old mark
}

void ColliderGrid::unplace(Collider& collider) {
    if (!collider.placed_) return;
    collider.placed_ = false;
    if (collider.oversized_) {
        std::erase(oversized_, &collider);
        return;
    }
    const auto from = collider.cellsFrom_, to = collider.cellsTo_;
    for (int x = from.x; x <= to.x; ++x)
        for (int y = from.y; y <= to.y; ++y)
            for (int z = from.z; z <= to.z; ++z) {
                const auto found = filled_.find(GridCells::key({x, y, z}));
                if (found == filled_.end()) continue;
                std::erase(found->second, &collider);
                // Emptied cells are erased, so filled_.size() counts only cells in use; visitBox
                // weighs its box against that number.
                if (found->second.empty()) filled_.erase(found);
            }
}

} // namespace sr
