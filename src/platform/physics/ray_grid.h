#pragma once
// A layer's grid for rays: colliders that keep still, each filed by its shape
// (kept here, as placed) in every cell its bounds reach into (grid_cells.h).
// A cell lists the bounds beside the colliders' numbers, so a ray tests a
// cell's bounds in order before it reads a collider; each collider knows where
// it stands in each list, so leaving costs its cells however crowded they are.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/geometry.h"
#include "platform/physics/grid_cells.h"

namespace sr {

class Collider;

class RayGrid {
public:
    explicit RayGrid(float cellSize = 4.0f) : cells_(cellSize) {}

    // Entries are numbered as added (Collider::rayIndex_); removing one gives
    // its number to the last.
    void add(Collider& collider);
    void remove(Collider& collider);
    // Files the collider by its shape, or moves it there.
    void place(Collider& collider, const WorldShape& shape);
    // Takes it out of the cells (it moves), keeping its number.
    void unplace(Collider& collider);
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // Calls visit(collider, shape) once per collider whose bounds the ray
    // meets within limit, in the cells it crosses, nearest cells first; visit
    // may shorten limit.
    template <class Visit>
    void visitRay(const glm::vec3& origin, const glm::vec3& direction, float& limit, Visit&& visit);

private:
    using Index = std::uint32_t;
    struct Entry {
        Aabb box;
        Index index;
    };
    using List = std::vector<Entry>;
    struct Place {
        List* list; // a cell's, kept while the entry is in it, or the oversized list
        std::uint32_t at;
    };
    struct Filing {
        WorldShape shape;
        glm::ivec3 from{0}, to{-1};
        bool oversized = false;
        bool placed = false;
        std::vector<Place> places; // in the order its cells are walked, x, then y, then z
    };
    void unplace(Index index);
    void enter(List& list, Index index, const Aabb& box);
    void take(List& list, std::uint32_t at);
    List* cell(const glm::ivec3& cell);
    // Entry and exit of the ray through the occupied bounds, within [0, limit] and finite.
    bool clip(const glm::vec3& origin, const glm::vec3& direction, float limit, float& enter, float& leave) const;

    GridCells cells_;
    std::vector<Collider*> colliders_;
    std::vector<Filing> filings_;
    std::vector<std::uint32_t> visits_; // the last ray that looked at each
    std::unordered_map<GridCells::Key, List> filled_;
    List oversized_;
    Aabb occupied_{glm::vec3(0.0f), glm::vec3(-1.0f)};
    std::uint32_t visit_ = 0;
};

} // namespace sr

#include "platform/physics/ray_grid_visit.h"
