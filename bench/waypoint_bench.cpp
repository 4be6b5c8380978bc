// Frames with N waypoint followers on a 40-waypoint loop, and the bounded
// search of a follower on a route with no point 10 units away.
#include <cmath>

#include <benchmark/benchmark.h>

#include "characters/way_point_follower.h"
#include "platform/core/engine.h"

namespace sr {
namespace {

WaypointCircuit& ring(Engine& engine, int points, float radius) {
    auto& route = engine.createObject("Route");
    auto& circuit = route.add<WaypointCircuit>();
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
        auto& waypoint = engine.createObject("Waypoint", &route);
        waypoint.setPosition({radius * std::cos(a), 0.0f, radius * std::sin(a)});
        circuit.waypoints.push_back(waypoint);
    }
    return circuit;
}

void BM_FollowersFrame(benchmark::State& state) {
    Engine engine;
    auto& circuit = ring(engine, 40, 200.0f);
    for (long i = 0; i < state.range(0); ++i) {
        auto& follower = engine.createObject("Car").add<WayPointFollower>();
        follower.circuit = circuit;
        follower.routeSpeed = 20.0f;
    }
    for (int i = 0; i < 60; ++i) engine.step(); // past the first chase
    for (auto _ : state) engine.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FollowerOnTinyRoute(benchmark::State& state) {
    Engine engine;
    auto& follower = engine.createObject("Toy").add<WayPointFollower>();
    follower.circuit = ring(engine, 8, 2.0f);
    follower.routeSpeed = 1.0f; // the smallest steps: the longest search of a lap
    engine.step();
    for (auto _ : state) engine.step();
}

BENCHMARK(BM_FollowersFrame)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_FollowerOnTinyRoute);

} // namespace
} // namespace sr
