#pragma once
// The cells of a uniform grid, shared by the contacts' grid and the rays':
// which cell a point falls in, and each cell's key in a hash map. Cells run
// from -kCellLimit to kCellLimit on each axis; a collider over more than
// kMaxCells of them sits in one list that every query looks at (the ground,
// large walls).
#include <cstdint>

#include <glm/glm.hpp>

namespace sr {

class GridCells {
public:
    static constexpr int kMaxCells = 64;
    static constexpr int kCellLimit = (1 << 20) - 1;
    using Key = std::uint64_t;

    explicit GridCells(float size) : size_(size) {}

    float size() const { return size_; }
    static Key key(const glm::ivec3& cell);
    static glm::ivec3 cellOfKey(Key key);
    glm::ivec3 cellOf(const glm::vec3& point) const;
    static bool tooMany(const glm::ivec3& from, const glm::ivec3& to);

private:
    float size_;
};

} // namespace sr
