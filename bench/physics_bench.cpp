// Ray casts among many colliders and the per-frame contact pass.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace sr {
namespace {

// A level's worth of zombies over 400 x 400 m: a capsule body on a rigid body
// and a trigger sphere head per zombie, so `colliders` / 2 zombies.
struct Crowd {
    Engine engine;
    std::vector<Ray> rays;

    explicit Crowd(int colliders) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-200, 200), turn(0, 6.2831853f);
        for (int i = 0; i < colliders / 2; ++i) {
            auto& root = engine.createObject("zombie");
            root.setPosition({across(random), 0, across(random)});
            root.add<RigidBody>().isKinematic = true;
            auto& body = root.add<CapsuleCollider>();
            body.radius = 0.4f;
            body.height = 1.8f;
            body.center = {0, 0.9f, 0};
            auto& head = engine.createObject("head", &root);
            head.setLocalPosition({0, 1.7f, 0});
            head.add<SphereCollider>().radius = 0.15f;
            head.get<SphereCollider>()->isTrigger = true;
        }
        for (int i = 0; i < 1024; ++i) {
            const float a = turn(random);
            rays.push_back({{across(random), 1.5f, across(random)}, {std::cos(a), -0.01f, std::sin(a)}});
        }
        engine.step();
    }
};

void BM_Raycast(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    auto& world = crowd.engine.service<PhysicsWorld>();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto hit = world.raycast(crowd.rays[i++ & 1023], 1000.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    auto& world = crowd.engine.service<PhysicsWorld>();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(world.raycastAll(crowd.rays[i++ & 1023], 1000.0f));
}
BENCHMARK(BM_RaycastAll)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole frame with every zombie standing still, then with every zombie
// moving (each collider re-placed and checked for contacts).
void BM_ContactFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    const bool moving = state.range(1) != 0;
    std::vector<SceneObject*> roots;
    for (const auto& o : crowd.engine.objects())
        if (!o->parent()) roots.push_back(o.get());
    float step = 0.05f;
    for (auto _ : state) {
        if (moving) {
            for (auto* root : roots) root->translate({step, 0, 0});
            step = -step;
        }
        crowd.engine.step();
    }
}
BENCHMARK(BM_ContactFrame)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sr
