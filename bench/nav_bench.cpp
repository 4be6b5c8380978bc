// N navigation agents walking, one movement pass per frame.
#include <random>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/nav/nav.h"

namespace sr {
namespace {

void BM_AgentsMove(benchmark::State& state) {
    Engine engine;
    // The fixed seed gives the same places and destinations on every run.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-200, 200);
    for (int i = 0; i < state.range(0); ++i) {
        auto& object = engine.createObject("zombie");
        object.setPosition({across(random), 0, across(random)});
        auto& agent = object.add<NavAgent>();
        agent.setSpeed(3.5f);
        agent.setDestination({across(random) * 100, 0, across(random) * 100}); // far: never arrives
    }
    auto& navigation = engine.service<Navigation>();
    // Calls the movement pass directly instead of stepping the engine, so the rest of a frame
    // stays out of the time.
    for (auto _ : state) navigation.move(static_cast<float>(kHeadlessFrameTime));
    // The inverted rate is time per agent per pass: 2000 passes over 1000 agents in one second
    // show as 0.5 microseconds.
    state.counters["per agent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AgentsMove)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sr
