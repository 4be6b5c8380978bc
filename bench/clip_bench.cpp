// A 5 s kill-cam clip encoded: 100 pictures of 640x360 at 20 a second, of a
// sky over textured ground flown over toward a growing block, as the bullet
// camera's flight looks; the counter is the clip's bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "platform/clip/clip.h"

namespace sr {
namespace {

// Hashes a pixel's place into a texture value from 0 to 31. The products wrap in unsigned
// arithmetic, and the same x and y give the same grain on every run, so the encoder's input never
// varies.
unsigned char grain(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<unsigned char>((h >> 24) & 0x1f);
}

ClipFrames flight(int pictures) {
    const ClipRules rules;
    ClipFrames clip{rules.width, rules.height, 50, {}};
    for (int f = 0; f < pictures; ++f) {
        std::vector<unsigned char> rgb(static_cast<std::size_t>(rules.width * rules.height * 3));
        // At 360 rows the horizon is row 144; the block's half width grows from 20 in the first
        // picture to 218 in the hundredth.
        const int horizon = rules.height * 2 / 5, block = 20 + f * 2;
        for (int y = 0; y < rules.height; ++y)
            for (int x = 0; x < rules.width; ++x) {
                unsigned char* p = &rgb[static_cast<std::size_t>((y * rules.width + x) * 3)];
                // The block reaches its half width above the horizon and a third of it below. At
                // 218 its top would be row -74, so the picture's edge cuts it off.
                const bool inBlock = std::abs(x - rules.width / 2) < block && y > horizon - block && y < horizon + block / 3;
                if (inBlock) {
                    p[0] = 150, p[1] = 40, p[2] = 35;
                } else if (y < horizon) {
                    p[0] = static_cast<unsigned char>(120 + y / 3), p[1] = static_cast<unsigned char>(160 + y / 4), p[2] = 230;
                } else {
                    const unsigned char g = grain(x, y + f * 6); // the ground rushes past
                    p[0] = static_cast<unsigned char>(60 + g), p[1] = static_cast<unsigned char>(140 + g), p[2] = 50;
                }
            }
        clip.rgb.push_back(std::move(rgb));
    }
    return clip;
}

void BM_KillCamClipEncode(benchmark::State& state) {
    // The pictures are made once, before the loop, so only encoding is timed.
    const ClipFrames clip = flight(100);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        const std::string encoded = encodeClip(clip, ClipRules{}.maxBytes, error);
        // An empty result counts as failure and ends the benchmark with the encoder's message.
        if (encoded.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KillCamClipEncode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace sr
