// The play data: any text leaves ten entries, each with a level time in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenes/play_scene_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sr::Log log;
    const auto play = sr::parsePlayData(std::string(reinterpret_cast<const char*>(data), size), log);
    if (play.objectives.size() != 10 || play.levelTimes.size() != 10) __builtin_trap();
    for (const float t : play.levelTimes)
        if (!(t >= 0 && t <= 86400)) __builtin_trap();
    return 0;
}
