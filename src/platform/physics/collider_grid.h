#pragma once
// The contacts' broadphase: a uniform grid of cells, each listing the
// colliders whose bounds reach into it (grid_cells.h).
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/geometry.h"
#include "platform/physics/grid_cells.h"

namespace sr {

class Collider;

class ColliderGrid {
public:
    explicit ColliderGrid(float cellSize = 4.0f) : cells_(cellSize) {}

    // Places the collider by its bounds, or moves it there.
    void place(Collider& collider, const Aabb& bounds);
    void remove(Collider& collider);

    // Calls visit once per collider whose cells meet the box.
    template <class Visit>
    void visitBox(const Aabb& box, Visit&& visit);

private:
    void unplace(Collider& collider);
    bool firstVisit(Collider& collider) const;
    template <class Visit>
    void visitCell(const glm::ivec3& cell, Visit& visit);

    GridCells cells_;
    std::unordered_map<GridCells::Key, std::vector<Collider*>> filled_;
    std::vector<Collider*> oversized_;
    Aabb occupied_{glm::vec3(0.0f), glm::vec3(-1.0f)};
    std::uint32_t visit_ = 0;
};

} // namespace sr

#include "platform/physics/collider_grid_visit.h"
