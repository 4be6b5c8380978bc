#include "platform/physics/collider_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sr {

namespace {
// 21 bits a coordinate, offset so that every cell from -kCellLimit to kCellLimit fits.
constexpr std::uint64_t kKeyMask = (1u << 21) - 1;
constexpr int kKeyOffset = 1 << 20;
} // namespace

ColliderGrid::Key ColliderGrid::key(const glm::ivec3& cell) {
    const auto bits = [](int v) { return static_cast<std::uint64_t>(v + kKeyOffset) & kKeyMask; };
    return bits(cell.x) << 42 | bits(cell.y) << 21 | bits(cell.z);
}

glm::ivec3 ColliderGrid::cellOfKey(Key key) {
    const auto value = [&](int shift) { return static_cast<int>((key >> shift) & kKeyMask) - kKeyOffset; };
    return {value(42), value(21), value(0)};
}

glm::ivec3 ColliderGrid::cellOf(const glm::vec3& point) const {
    // Clamped before the conversion, so a huge (or not finite) coordinate
    // lands in an edge cell instead of overflowing the int.
    glm::ivec3 cell;
    for (int i = 0; i < 3; ++i) {
        const float at = std::floor(point[i] / cellSize_);
        cell[i] = at >= kCellLimit ? kCellLimit : at > -kCellLimit ? static_cast<int>(at) : -kCellLimit;
    }
    return cell;
}

void ColliderGrid::place(Collider& collider, const Aabb& bounds) {
    const auto from = cellOf(bounds.min), to = cellOf(bounds.max);
    const auto span = to - from + 1;
    const bool oversized = span.x > kMaxCells || span.y > kMaxCells || span.z > kMaxCells ||
                           static_cast<long>(span.x) * span.y * span.z > kMaxCells;
    // Rays are clipped to what colliders occupy, so a move within the same
    // cells must widen it too.
    if (!oversized) occupied_ = occupied_.min.x > occupied_.max.x ? bounds : occupied_.merged(bounds);
    if (collider.placed_ && collider.oversized_ == oversized &&
        (oversized || (collider.cellsFrom_ == from && collider.cellsTo_ == to)))
        return;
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
            for (int z = from.z; z <= to.z; ++z) cells_[key({x, y, z})].push_back(&collider);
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
                const auto found = cells_.find(key({x, y, z}));
                if (found == cells_.end()) continue;
                std::erase(found->second, &collider);
                if (found->second.empty()) cells_.erase(found);
            }
}

bool ColliderGrid::clip(const glm::vec3& origin, const glm::vec3& direction, float limit, float& enter,
                        float& leave) const {
    if (occupied_.min.x > occupied_.max.x) return false;
    // Finite even for an unlimited ray: the walk ends where its next boundary lies past leave,
    // which an infinite next (no boundary ahead, or one past what a float holds) must do too; and
    // bounds entered farther than a float holds (a huge origin) are missed.
    enter = 0;
    leave = std::min(limit, std::numeric_limits<float>::max());
    for (int i = 0; i < 3; ++i) {
        if (direction[i] == 0) {
            if (origin[i] < occupied_.min[i] || origin[i] > occupied_.max[i]) return false;
            continue;
        }
        float t1 = (occupied_.min[i] - origin[i]) / direction[i], t2 = (occupied_.max[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

} // namespace sr
