// Ray casts among many colliders and the per-frame contact pass.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace sr {
namespace {

enum class Aim { Head, Body, Miss };

// A level's worth of zombies over 400 x 400 m, shaped as the levels author
// them: a capsule body on a rigid body and a trigger sphere head above it per
// zombie, so `colliders` / 2 zombies.
struct Crowd {
    Engine engine;
    std::vector<glm::vec3> places;

    explicit Crowd(int colliders) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-200, 200);
        for (int i = 0; i < colliders / 2; ++i) {
            auto& root = engine.createObject("zombie");
            root.setTag("Zombie");
            root.setPosition({across(random), 0, across(random)});
            places.push_back(root.position());
            root.add<RigidBody>().isKinematic = true;
            auto& body = root.add<CapsuleCollider>();
            body.radius = 0.3f;
            body.height = 1.4f;
            body.center = {0, 0.9f, 0};
            auto& head = engine.createObject("head", &root);
            head.setTag("HeadShot");
            head.setLocalPosition({0, 1.7f, 0});
            head.add<SphereCollider>().radius = 0.15f;
            head.get<SphereCollider>()->isTrigger = true;
        }
        engine.step();
    }

    // Shots from a perch 15 m up and 30 m off a zombie: at its head, at its
    // body, or a metre beside its head, on down into the crowd behind it.
    std::vector<Ray> rays(Aim aim) const {
        std::mt19937 random(13);
        std::uniform_real_distribution<float> turn(0, 6.2831853f);
        std::uniform_int_distribution<std::size_t> pick(0, places.size() - 1);
        std::vector<Ray> out;
        for (int i = 0; i < 1024; ++i) {
            const float a = turn(random);
            const glm::vec3 away(std::cos(a), 0, std::sin(a));
            const glm::vec3 target = places[pick(random)];
            const glm::vec3 beside = aim == Aim::Miss ? glm::vec3(-away.z, 0, away.x) : glm::vec3(0.0f);
            const glm::vec3 aimAt = target + beside + glm::vec3(0, aim == Aim::Body ? 0.9f : 1.7f, 0);
            const glm::vec3 perch = aimAt + away * 30.0f + glm::vec3(0, 15, 0);
            out.push_back({perch, aimAt - perch});
        }
        return out;
    }
};

// What the shots hit, by the tag of the collider: head, body, nothing.
void countHits(benchmark::State& state, const std::vector<std::optional<RaycastHit>>& hits) {
    double head = 0, body = 0;
    for (const auto& hit : hits)
        if (hit) (hit->collider->tag() == "HeadShot" ? head : body) += 1;
    const double n = static_cast<double>(hits.size());
    state.counters["head"] = head / n;
    state.counters["body"] = body / n;
    state.counters["miss"] = (n - head - body) / n;
}

void BM_Raycast(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    const auto rays = crowd.rays(static_cast<Aim>(state.range(1)));
    auto& world = crowd.engine.service<PhysicsWorld>();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(world.raycast(rays[i++ & 1023], 1000.0f));
    std::vector<std::optional<RaycastHit>> hits;
    for (const auto& ray : rays) hits.push_back(world.raycast(ray, 1000.0f));
    countHits(state, hits);
}
BENCHMARK(BM_Raycast)->ArgsProduct({{1000, 10000}, {0, 1, 2}})->ArgNames({"colliders", "aim"})->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    const auto rays = crowd.rays(static_cast<Aim>(state.range(1)));
    auto& world = crowd.engine.service<PhysicsWorld>();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(world.raycastAll(rays[i++ & 1023], 1000.0f));
}
BENCHMARK(BM_RaycastAll)->ArgsProduct({{10000}, {0, 1, 2}})->ArgNames({"colliders", "aim"})->Unit(benchmark::kMicrosecond);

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
