// The ad settings: any text leaves settings the simulated network can run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ads/ad_settings.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sr::Log log;
    const auto settings =
        sr::parseAdSettings(std::string(reinterpret_cast<const char*>(data), size), log, "ads.json");
    const auto& s = settings.simulation;
    if (s.loadFrames < 1 || s.loadFrames > 3600 || !(s.showSeconds >= 0) || !(s.rewardAmount >= 0)) __builtin_trap();
    return 0;
}
