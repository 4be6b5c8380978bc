#include "platform/physics/grid_cells.h"

#include <cmath>

namespace sr {

namespace {
// 21 bits a coordinate, offset so that every cell from -kCellLimit to kCellLimit fits.
constexpr std::uint64_t kKeyMask = (1u << 21) - 1;
constexpr int kKeyOffset = 1 << 20;
} // namespace

GridCells::Key GridCells::key(const glm::ivec3& cell) {
    const auto bits = [](int v) { return static_cast<std::uint64_t>(v + kKeyOffset) & kKeyMask; };
    return bits(cell.x) << 42 | bits(cell.y) << 21 | bits(cell.z);
}

glm::ivec3 GridCells::cellOfKey(Key key) {
    const auto value = [&](int shift) { return static_cast<int>((key >> shift) & kKeyMask) - kKeyOffset; };
    return {value(42), value(21), value(0)};
}

glm::ivec3 GridCells::cellOf(const glm::vec3& point) const {
    // Clamped before the conversion, so a huge (or not finite) coordinate
    // lands in an edge cell instead of overflowing the int.
    glm::ivec3 cell;
    for (int i = 0; i < 3; ++i) {
        const float at = std::floor(point[i] / size_);
        cell[i] = at >= kCellLimit ? kCellLimit : at > -kCellLimit ? static_cast<int>(at) : -kCellLimit;
    }
    return cell;
}

bool GridCells::tooMany(const glm::ivec3& from, const glm::ivec3& to) {
    const auto span = to - from + 1;
    return span.x > kMaxCells || span.y > kMaxCells || span.z > kMaxCells ||
           static_cast<long>(span.x) * span.y * span.z > kMaxCells;
}

} // namespace sr
