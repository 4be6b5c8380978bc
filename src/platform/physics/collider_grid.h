#pragma once
// The broadphase: a uniform grid of cells, each listing the colliders whose
// bounds reach into it. Colliders spanning too many cells sit in one list
// that every query looks at (the ground, large walls).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/geometry.h"

namespace sr {

class Collider;

class ColliderGrid {
public:
    explicit ColliderGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

    // Places the collider by its bounds, or moves it there.
    void place(Collider& collider, const Aabb& bounds);
    void remove(Collider& collider);

    // Calls visit once per collider whose cells meet the box.
    template <class Visit>
    void visitBox(const Aabb& box, Visit&& visit);

    // Calls visit once per collider in the cells the ray crosses, nearest cells
    // first, until the ray passes limit; visit may shorten limit.
    template <class Visit>
    void visitRay(const glm::vec3& origin, const glm::vec3& direction, float& limit, Visit&& visit);

private:
    static constexpr int kMaxCells = 64;
    // Cells run from -kCellLimit to kCellLimit on each axis: what a key holds.
    static constexpr int kCellLimit = (1 << 20) - 1;
    using Key = std::uint64_t;
    static Key key(const glm::ivec3& cell);
    static glm::ivec3 cellOfKey(Key key);
    glm::ivec3 cellOf(const glm::vec3& point) const;
    void unplace(Collider& collider);
    bool firstVisit(Collider& collider) const;
    template <class Visit>
    void visitCell(const glm::ivec3& cell, Visit& visit);
    // Entry and exit of the ray through the occupied bounds, within [0, limit] and finite.
    bool clip(const glm::vec3& origin, const glm::vec3& direction, float limit, float& enter, float& leave) const;

    float cellSize_;
    std::unordered_map<Key, std::vector<Collider*>> cells_;
    std::vector<Collider*> oversized_;
    Aabb occupied_{glm::vec3(0.0f), glm::vec3(-1.0f)};
    std::uint32_t visit_ = 0;
};

} // namespace sr

#include "platform/physics/collider_grid_visit.h"
