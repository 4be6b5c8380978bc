// The chase of chase_scene.h, timed over frames 121 to 720: fifty lockstep
// evaluations and the groan among 600 frames.
#include <benchmark/benchmark.h>

#include "chase_scene.h"
#include "frame_window.h"

namespace sr {
namespace {

void chaseFrames(benchmark::State& state, Zombies kind) {
    const long zombies = state.range(0);
    timeFrameWindows(state, zombies, [=](Engine& engine) { loadChase(engine, zombies, kind); },
                     {.warmupFrames = 120, .item = "zombie"});
}

void zombieCounts(benchmark::internal::Benchmark* b, long most) {
    for (long n = 1000; n <= most; n *= 10) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseManualTime();
}
void upToHundredThousand(benchmark::internal::Benchmark* b) { zombieCounts(b, 100000); }
// A bullet in the crowd costs ten times a frame: a window at 100,000 would last a minute.
void upToTenThousand(benchmark::internal::Benchmark* b) { zombieCounts(b, 10000); }

// The zombies as the levels author them, head and body colliders included.
void BM_ChaseFrame(benchmark::State& state) { chaseFrames(state, Zombies::Authored); }
// The chase alone: machines and agents.
void BM_ChaseFrameNoColliders(benchmark::State& state) { chaseFrames(state, Zombies::Bare); }
// As the levels author them, while a bullet flies through the crowd.
void BM_ChaseFrameBulletFlying(benchmark::State& state) { chaseFrames(state, Zombies::AuthoredWithBullet); }

BENCHMARK(BM_ChaseFrame)->Apply(upToHundredThousand);
BENCHMARK(BM_ChaseFrameNoColliders)->Apply(upToHundredThousand);
BENCHMARK(BM_ChaseFrameBulletFlying)->Apply(upToTenThousand);

} // namespace
} // namespace sr
