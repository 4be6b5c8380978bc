// One engine frame with N live behaviours, with N sleeping sequences, with N
// sequences resumed every frame, and with N sequences that all wake together
// every 0.2 s (the zombies' rhythm). Each is timed over a window of 600 frames
// after its first.
#include <benchmark/benchmark.h>

#include "frame_window.h"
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
    Sequence wakeEvery(double seconds) {
        for (;;) {
            co_await waitSeconds(seconds);
            ++wakes;
        }
    }
};

void frames(benchmark::State& state, const std::function<void(Engine&)>& build) {
    timeFrameWindows(state, state.range(0), build, {.warmupFrames = 1});
}

void BM_FrameWithBehaviours(benchmark::State& state) {
    frames(state, [n = state.range(0)](Engine& engine) {
        for (long i = 0; i < n; ++i) engine.createObject("ticker").add<Ticker>();
    });
}

void BM_FrameWithSleepingSequences(benchmark::State& state) {
    frames(state, [n = state.range(0)](Engine& engine) {
        auto& host = engine.createObject("host").add<Sleeper>();
        for (long i = 0; i < n; ++i) host.startSequence(host.sleepLong());
    });
}

void BM_FrameResumingSequences(benchmark::State& state) {
    frames(state, [n = state.range(0)](Engine& engine) {
        auto& host = engine.createObject("host").add<Sleeper>();
        for (long i = 0; i < n; ++i) host.startSequence(host.wakeEvery(kHeadlessFrameTime));
    });
}

// ns_per_item here is the mean frame per sequence: a twelfth of a resumption.
void BM_FrameSequencesWakingTogether(benchmark::State& state) {
    frames(state, [n = state.range(0)](Engine& engine) {
        auto& host = engine.createObject("host").add<Sleeper>();
        for (long i = 0; i < n; ++i) host.startSequence(host.wakeEvery(0.2));
    });
}

void counts(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
}
BENCHMARK(BM_FrameWithBehaviours)->Apply(counts);
BENCHMARK(BM_FrameWithSleepingSequences)->Apply(counts);
BENCHMARK(BM_FrameResumingSequences)->Apply(counts);
BENCHMARK(BM_FrameSequencesWakingTogether)->Apply(counts);

} // namespace
} // namespace sr
