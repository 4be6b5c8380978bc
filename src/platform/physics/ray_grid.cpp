#include "platform/physics/ray_grid.h"

#include <algorithm>
#include <limits>

#include <glm/gtx/component_wise.hpp>

#include "platform/physics/collider.h"

namespace sr {

void RayGrid::add(Collider& collider) {
    collider.rayIndex_ = static_cast<Index>(colliders_.size());
    colliders_.push_back(&collider);
    filings_.emplace_back();
    visits_.push_back(0);
}

void RayGrid::remove(Collider& collider) {
    const Index index = collider.rayIndex_, last = static_cast<Index>(colliders_.size() - 1);
    unplace(index);
    if (index != last) {
        for (const Place& p : filings_[last].places) (*p.list)[p.at].index = index;
        colliders_[index] = colliders_[last];
        filings_[index] = std::move(filings_[last]);
        visits_[index] = visits_[last];
        colliders_[index]->rayIndex_ = index;
    }
    colliders_.pop_back();
    filings_.pop_back();
    visits_.pop_back();
}

namespace {
// Bounds with some room for the rounding of a hit's distance, which grows
// with how far out it lies.
Aabb roomy(const Aabb& bounds) {
    const float far = std::max(glm::compMax(glm::abs(bounds.min)), glm::compMax(glm::abs(bounds.max)));
    const float room = 1e-4f + 1e-6f * far;
    return {bounds.min - room, bounds.max + room};
}
} // namespace

void RayGrid::place(Collider& collider, const WorldShape& shape) {
    const Index index = collider.rayIndex_;
    const Aabb box = roomy(shape.bounds());
    const auto from = cells_.cellOf(box.min), to = cells_.cellOf(box.max);
    const bool oversized = GridCells::tooMany(from, to);
    // Rays are clipped to what colliders in cells occupy.
    if (!oversized) occupied_ = occupied_.min.x > occupied_.max.x ? box : occupied_.merged(box);
    Filing& filing = filings_[index];
    filing.shape = shape;
    if (filing.placed && filing.oversized == oversized && (oversized || (filing.from == from && filing.to == to))) {
        for (const Place& p : filing.places) (*p.list)[p.at].box = box;
        return;
    }
    unplace(index);
    filing.from = from;
    filing.to = to;
    filing.oversized = oversized;
    filing.placed = true;
    if (oversized) {
        enter(oversized_, index, box);
        return;
    }
    for (int x = from.x; x <= to.x; ++x)
        for (int y = from.y; y <= to.y; ++y)
            for (int z = from.z; z <= to.z; ++z) enter(filled_[GridCells::key({x, y, z})], index, box);
}

void RayGrid::unplace(Collider& collider) { unplace(collider.rayIndex_); }

void RayGrid::enter(List& list, Index index, const Aabb& box) {
    filings_[index].places.push_back({&list, static_cast<std::uint32_t>(list.size())});
    list.push_back({box, index});
}

// The last entry fills the gap, and its collider hears where it went.
void RayGrid::take(List& list, std::uint32_t at) {
    list[at] = list.back();
    list.pop_back();
    if (at == list.size()) return;
    for (Place& p : filings_[list[at].index].places)
        if (p.list == &list) {
            p.at = at;
            return;
        }
}

void RayGrid::unplace(Index index) {
    Filing& filing = filings_[index];
    if (!filing.placed) return;
    filing.placed = false;
    std::size_t next = 0;
    const auto& places = filing.places;
    if (filing.oversized) {
        take(oversized_, places[0].at);
    } else {
        for (int x = filing.from.x; x <= filing.to.x; ++x)
            for (int y = filing.from.y; y <= filing.to.y; ++y)
                for (int z = filing.from.z; z <= filing.to.z; ++z) {
                    const Place& p = places[next++];
                    take(*p.list, p.at);
                    if (p.list->empty()) filled_.erase(GridCells::key({x, y, z}));
                }
    }
    filing.places.clear();
}

RayGrid::List* RayGrid::cell(const glm::ivec3& at) {
    const auto found = filled_.find(GridCells::key(at));
    return found == filled_.end() ? nullptr : &found->second;
}

bool RayGrid::clip(const glm::vec3& origin, const glm::vec3& direction, float limit, float& enter,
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
