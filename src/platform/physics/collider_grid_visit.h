#pragma once
// Query loops of ColliderGrid (templates, so the visitor inlines).
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"

namespace sr {

inline bool ColliderGrid::firstVisit(Collider& collider) const {
    if (collider.visit_ == visit_) return false;
    collider.visit_ = visit_;
    return true;
}

template <class Visit>
void ColliderGrid::visitCell(const glm::ivec3& cell, Visit& visit) {
    const auto found = cells_.find(key(cell));
    if (found == cells_.end()) return;
    for (Collider* c : found->second)
        if (firstVisit(*c)) visit(*c);
}

template <class Visit>
void ColliderGrid::visitBox(const Aabb& box, Visit&& visit) {
    ++visit_;
    for (Collider* c : oversized_)
        if (firstVisit(*c)) visit(*c);
    const auto from = glm::max(cellOf(box.min), cellOf(occupied_.min));
    const auto to = glm::min(cellOf(box.max), cellOf(occupied_.max));
    if (glm::any(glm::lessThan(to, from))) return;
    const auto span = glm::dvec3(to - from) + 1.0;
    if (span.x * span.y * span.z > static_cast<double>(cells_.size())) {
        // A box over more cells than are filled: look at the filled ones instead.
        for (auto& [key, colliders] : cells_) {
            const auto cell = cellOfKey(key);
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

template <class Visit>
void ColliderGrid::visitRay(const glm::vec3& origin, const glm::vec3& direction, float& limit, Visit&& visit) {
    ++visit_;
    for (Collider* c : oversized_)
        if (firstVisit(*c)) visit(*c);
    float enter = 0, leave = 0;
    if (!clip(origin, direction, limit, enter, leave)) return;

    // Walk the cells along the ray (Amanatides and Woo).
    const auto start = origin + direction * enter;
    const auto low = cellOf(occupied_.min), high = cellOf(occupied_.max);
    glm::ivec3 cell = glm::clamp(cellOf(start), low, high);
    const auto exit = glm::clamp(cellOf(origin + direction * std::min(leave, limit)), low, high);
    const auto walk = glm::dvec3(glm::abs(exit - cell));
    if (walk.x + walk.y + walk.z + 3 > static_cast<double>(cells_.size())) {
        // A walk through more cells than are filled: look at the filled ones instead.
        for (auto& [key, colliders] : cells_)
            for (Collider* c : colliders)
                if (firstVisit(*c)) visit(*c);
        return;
    }
    glm::ivec3 step(0);
    glm::vec3 next(std::numeric_limits<float>::infinity()), delta(std::numeric_limits<float>::infinity());
    for (int i = 0; i < 3; ++i) {
        if (direction[i] > 0) step[i] = 1;
        else if (direction[i] < 0) step[i] = -1;
        else continue;
        const float boundary = (static_cast<float>(cell[i]) + (step[i] > 0 ? 1.0f : 0.0f)) * cellSize_;
        next[i] = (boundary - origin[i]) / direction[i];
        delta[i] = cellSize_ / std::fabs(direction[i]);
    }
    for (;;) {
        visitCell(cell, visit);
        const int axis = next.x < next.y ? (next.x < next.z ? 0 : 2) : (next.y < next.z ? 1 : 2);
        if (!(next[axis] <= std::min(leave, limit))) return; // also when no boundary is ahead (infinite next)
        cell[axis] += step[axis];
        // Every step moves one cell on: past the occupied cells, or a cell beyond the one the ray
        // ends in (rounding), nothing is left to find. So the walk takes at most the cells from
        // entry to exit plus one an axis, even where float steps stop growing next (huge coordinates).
        if (cell[axis] < low[axis] || cell[axis] > high[axis] || (cell[axis] - exit[axis]) * step[axis] > 1) return;
        next[axis] += delta[axis];
    }
}

} // namespace sr
