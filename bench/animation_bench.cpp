// N zombies' animation a frame: each samples its clip, one in F of them
// (none when F is 0) also crossfades out of another, every frame anew, and
// the skin's bone matrices are made.
#include <benchmark/benchmark.h>

#include "platform/core/data_dir.h"
#include "platform/model/model.h"

namespace sr {
namespace {

void BM_ZombiesAnimate(benchmark::State& state) {
    std::string error;
    const auto zombie = loadModel(locateDataDir() + "/models/zombie_a.glb", error);
    if (!zombie) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto fadeEvery = static_cast<std::size_t>(state.range(1));
    std::vector<FigurePlayer> players(count);
    const int walk = zombie->clipIndex("walk"), run = zombie->clipIndex("run");
    for (std::size_t i = 0; i < count; ++i) {
        players[i].play(walk);
        players[i].advance(0.013f * static_cast<float>(i % 97), 1.0f);
        if (fadeEvery && i % fadeEvery == 0) players[i].play(run); // fading in
    }
    PoseScratch scratch(zombie->skeleton.nodeCount());
    std::vector<BoneRows> bones(count * zombie->skeleton.boneNodes.size());
    bool toRun = false;
    for (auto _ : state) {
        toRun = !toRun;
        for (std::size_t i = 0; i < count; ++i) {
            if (fadeEvery && i % fadeEvery == 0) players[i].play(toRun ? run : walk); // a new fade every frame
            players[i].advance(1.0f / 60.0f, 1.0f);
            players[i].evaluate(zombie->skeleton, zombie->clips, scratch,
                                std::span(bones).subspan(i * zombie->skeleton.boneNodes.size(),
                                                         zombie->skeleton.boneNodes.size()));
        }
        benchmark::DoNotOptimize(bones.data());
    }
    state.counters["per figure"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZombiesAnimate)
    ->ArgNames({"zombies", "fadeEvery"})
    ->Args({1000, 4})
    ->Args({10000, 0})
    ->Args({10000, 20})
    ->Args({10000, 4})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sr
