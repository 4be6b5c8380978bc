// The levels file: any text is refused with one error or read into all ten
// levels, whose numbers all sit within their bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenes/level_content_data.h"

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sr::Log log;
    const auto levels = sr::parseLevelsData(std::string(reinterpret_cast<const char*>(data), size), log);
    if (!levels.levels.empty() && (levels.levels.size() != 10 || !(levels.bulletSpeed > 0))) __builtin_trap();
    for (const auto& level : levels.levels) {
        if (!finite(level.origin) || !finite(level.perch) || level.zombies.empty()) __builtin_trap();
        if (!(level.levelTime >= 0 && level.levelTime <= 86400)) __builtin_trap();
        for (const auto& z : level.zombies)
            if (!finite(z.position) || z.maxHits < 1 || z.maxHits > 3 || !(z.speed >= 0)) __builtin_trap();
        for (const auto& p : level.props)
            if (p.flashAt < 0 || (!p.points.empty() && static_cast<std::size_t>(p.flashAt) >= p.points.size()))
                __builtin_trap();
    }
    return 0;
}
