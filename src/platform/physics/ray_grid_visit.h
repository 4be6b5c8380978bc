#pragma once
// The ray walk of RayGrid (a template, so the visitor inlines).
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"

namespace sr {

// A ray's slab test against boxes, its reciprocals worked out once.
class RaySlabs {
public:
    RaySlabs(const glm::vec3& origin, const glm::vec3& direction) : origin_(origin) {
        for (int i = 0; i < 3; ++i) inverse_[i] = 1.0f / direction[i];
    }
    // Whether the ray passes through the box within limit. A little lenient:
    // rounding of far entries and exits must not lose a hit.
    bool meets(const Aabb& box, float limit) const {
        float enter = 0, leave = limit;
        for (int i = 0; i < 3; ++i) {
            float near = (box.min[i] - origin_[i]) * inverse_[i], far = (box.max[i] - origin_[i]) * inverse_[i];
            if (near > far) std::swap(near, far);
            // 0 times infinity: a still axis whose origin lies on the face
            if (near != near) near = -std::numeric_limits<float>::infinity();
            if (far != far) far = std::numeric_limits<float>::infinity();
            enter = std::max(enter, near);
            leave = std::min(leave, far);
        }
        return std::isfinite(enter) && enter <= leave + 1e-6f * enter;
    }

private:
    glm::vec3 origin_;
    glm::vec3 inverse_;
};

template <class Visit>
void RayGrid::visitRay(const glm::vec3& origin, const glm::vec3& direction, float& limit, Visit&& visit) {
    if (++visit_ == 0) { // wrapped: no collider may keep an old mark
        std::fill(visits_.begin(), visits_.end(), 0);
        visit_ = 1;
    }
    const RaySlabs slabs(origin, direction);
    auto look = [&](const List& list) {
        for (const Entry& entry : list) {
            if (!slabs.meets(entry.box, limit) || visits_[entry.index] == visit_) continue;
            visits_[entry.index] = visit_;
            visit(*colliders_[entry.index], filings_[entry.index].shape);
        }
    };
    look(oversized_);
    float enter = 0, leave = 0;
    if (!clip(origin, direction, limit, enter, leave)) return;

    // Walk the cells along the ray (Amanatides and Woo).
    const float size = cells_.size();
    const auto start = origin + direction * enter;
    const auto low = cells_.cellOf(occupied_.min), high = cells_.cellOf(occupied_.max);
    glm::ivec3 cell = glm::clamp(cells_.cellOf(start), low, high);
    const auto exit = glm::clamp(cells_.cellOf(origin + direction * std::min(leave, limit)), low, high);
    const auto walk = glm::dvec3(glm::abs(exit - cell));
    if (walk.x + walk.y + walk.z + 3 > static_cast<double>(filled_.size())) {
        // A walk through more cells than are filled: look at the filled ones instead.
        for (const auto& [key, list] : filled_) look(list);
        return;
    }
    glm::ivec3 step(0);
    glm::vec3 next(std::numeric_limits<float>::infinity()), delta(std::numeric_limits<float>::infinity());
    for (int i = 0; i < 3; ++i) {
        if (direction[i] > 0) step[i] = 1;
        else if (direction[i] < 0) step[i] = -1;
        else continue;
        const float boundary = (static_cast<float>(cell[i]) + (step[i] > 0 ? 1.0f : 0.0f)) * size;
        next[i] = (boundary - origin[i]) / direction[i];
        delta[i] = size / std::fabs(direction[i]);
    }
    for (;;) {
        if (const List* list = this->cell(cell)) look(*list);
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
