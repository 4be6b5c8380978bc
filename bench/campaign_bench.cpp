// The headless campaign as the marksman plays it: game time simulated per
// second of wall time (the "game_s" counter is a rate).
#include <benchmark/benchmark.h>

#include "frontend/autoplay/autoplay_run.h"
#include "platform/core/engine.h"
#include "scenes/game.h"

namespace sr {
namespace {

void BM_Campaign(benchmark::State& state) {
    double gameSeconds = 0;
    long frames = 0;
    int status = 0;
    for (auto _ : state) {
        Engine engine; // in-memory preferences, log kept nowhere
        installGame(engine);
        status |= runAutoplay(engine, {.level = 0, .campaign = true});
        gameSeconds += engine.clock().time();
        frames += engine.clock().frameCount();
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    if (status != 0) state.SkipWithError("the marksman lost a level");
}
BENCHMARK(BM_Campaign)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace sr
