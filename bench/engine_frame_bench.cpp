// One engine frame with N live behaviours, with N sleeping sequences, and with
// N sequences resumed every frame.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace sr {
namespace {

class Ticker : public Behaviour {
    SR_CLASS(Ticker)
public:
    long ticks = 0;
    void onFrame() override { ++ticks; }
};

class Sleeper : public Behaviour {
    SR_CLASS(Sleeper)
public:
    long wakes = 0;
    Sequence sleepLong() { co_await waitSeconds(1e9); }
    Sequence wakeEveryFrame() {
        for (;;) {
            co_await waitSeconds(kHeadlessFrameTime);
            ++wakes;
        }
    }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    Engine engine;
    for (long i = 0; i < state.range(0); ++i) engine.createObject("ticker").add<Ticker>();
    engine.step(); // starts them
    for (auto _ : state) engine.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithSleepingSequences(benchmark::State& state) {
    Engine engine;
    auto& host = engine.createObject("host").add<Sleeper>();
    for (long i = 0; i < state.range(0); ++i) host.startSequence(host.sleepLong());
    engine.step();
    for (auto _ : state) engine.step();
    state.counters["sequences"] = static_cast<double>(engine.scheduler().runningCount());
}

void BM_FrameResumingSequences(benchmark::State& state) {
    Engine engine;
    auto& host = engine.createObject("host").add<Sleeper>();
    for (long i = 0; i < state.range(0); ++i) host.startSequence(host.wakeEveryFrame());
    engine.step();
    for (auto _ : state) engine.step();
    state.SetItemsProcessed(static_cast<long>(host.wakes));
}

BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithSleepingSequences)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameResumingSequences)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sr
