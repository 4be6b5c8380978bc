/*
 * Finds the colliders near a box and hands each to the visitor once, even when it is listed in
 * several cells. visitBox raises visit_ to open a query, and firstVisit stamps colliders with that
 * number to skip repeats. The visitor must not place or remove colliders or start another query on
 * this grid, since the loops are still walking its lists.
 */
#pragma once
// Query loop of ColliderGrid (a template, so the visitor inlines).
#include "platform/physics/collider.h"

namespace sr {

inline bool ColliderGrid::firstVisit(Collider& collider) const {
    if (collider.visit_ == visit_) return false;
    collider.visit_ = visit_;
    return true;
}

template <class Visit>
void ColliderGrid::visitCell(const glm::ivec3& cell, Visit& visit) {
    const auto found = filled_.find(GridCells::key(cell));
    if (found == filled_.end()) return;
    for (Collider* c : found->second)
        if (firstVisit(*c)) visit(*c);
}

template <class Visit>
void ColliderGrid::visitBox(const Aabb& box, Visit&& visit) {
    ++visit_;
    // Oversized colliders are in no cell, so every query visits them, wherever its box is.
    for (Collider* c : oversized_)
        if (firstVisit(*c)) visit(*c);
    const auto from = glm::max(cells_.cellOf(box.min), cells_.cellOf(occupied_.min));
    const auto to = glm::min(cells_.cellOf(box.max), cells_.cellOf(occupied_.max));
    if (glm::any(glm::lessThan(to, from))) return;
    // Both ends count, hence the 1: cells 0 to 2 are three. Doubles keep the product of a huge box
    // from overflowing.
    const auto span = glm::dvec3(to - from) + 1.0;
    if (span.x * span.y * span.z > static_cast<double>(filled_.size())) {
        // A box over more cells than are filled: look at the filled ones instead.
        for (auto& [key, colliders] : filled_) {
            const auto cell = GridCells::cellOfKey(key);
            if (glm::all(glm::greaterThanEqual(cell, from)) && glm::all(glm::lessThanEqual(cell, to)))
                for (Collider* c : colliders)
                    if (firstVisit(*c)) visit(*c);
        }
        return;
    }
    for (int x = from.x; x <= to.x; ++x)
        for (int y = from.y; y <= to.y; ++y)
            for (int z = from.z; z <= to.z; ++z) visitCell({x, y, z}, visit);
}

} // namespace sr
