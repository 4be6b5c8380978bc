// The first ray after the crowd moved: N zombies of the chase (chase_scene.h),
// as the levels author them, take one frame, then one shot is cast from a
// perch 15 m up and 30 m off a zombie, at its head. Only the ray is timed, by
// the thread's CPU time (`us_per_ray`) and the wall clock (`wall_us_per_ray`);
// `us_second_ray` is another ray of the same frame, once the crowd is placed.
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "chase_scene.h"
#include "frame_window.h"
#include "platform/physics/physics.h"

namespace sr {
namespace {

void BM_RayMovingCrowd(benchmark::State& state) {
    Engine engine;
    loadChase(engine, state.range(0), Zombies::Authored);
    for (int i = 0; i < 120; ++i) engine.step();
    const auto zombies = engine.findAllWithTag("ZombieEnemy");
    auto& world = engine.service<PhysicsWorld>();
    std::mt19937 random(13);
    std::uniform_real_distribution<float> turn(0, 6.2831853f);
    std::uniform_int_distribution<std::size_t> pick(0, zombies.size() - 1);
    double head = 0, body = 0, cpu = 0, wall = 0, secondCpu = 0;
    for (auto _ : state) {
        engine.step();
        const float a = turn(random);
        const glm::vec3 aimAt = zombies[pick(random)]->position() + glm::vec3(0, 1.7f, 0);
        const glm::vec3 perch = aimAt + glm::vec3(std::cos(a), 0, std::sin(a)) * 30.0f + glm::vec3(0, 15, 0);
        const Ray ray{perch, aimAt - perch};
        const double wallStart = wallSeconds(), cpuStart = threadSeconds();
        const auto hit = world.raycast(ray, 1000.0f);
        const double cpuBetween = threadSeconds(), wallTook = wallSeconds() - wallStart;
        benchmark::DoNotOptimize(world.raycast(ray, 1000.0f));
        secondCpu += threadSeconds() - cpuBetween;
        state.SetIterationTime(wallTook);
        cpu += cpuBetween - cpuStart;
        wall += wallTook;
        if (hit) (hit->collider->tag() == "HeadShot" ? head : body) += 1;
    }
    const auto rays = static_cast<double>(state.iterations());
    state.counters["us_per_ray"] = cpu / rays * 1e6;
    state.counters["wall_us_per_ray"] = wall / rays * 1e6;
    state.counters["us_second_ray"] = secondCpu / rays * 1e6;
    state.counters["head"] = head / rays;
    state.counters["body"] = body / rays;
}
BENCHMARK(BM_RayMovingCrowd)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

} // namespace
} // namespace sr
