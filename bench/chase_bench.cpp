// A play scene's chase: N zombies, built as the levels author them, hunting a
// civilian who keeps moving round a circle, so the zombies keep switching
// between chasing, running and attack. All of them wake in the first frame, as
// the intro wakes a level's zombies together, so every machine evaluates in
// the same frame, every 12th (0.2 s), and every groan starts in frame 181
// (3 s); their agents move them every frame. The window is frames 121 to 720:
// fifty lockstep evaluations and the groan among 600 frames.
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "characters/zombie_ai.h"
#include "frame_window.h"
#include "level/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/slider_widget.h"
#include "scenes/contact_layers.h"
#include "scenes/level_content.h"

namespace sr {
namespace {

// Moves its object round a circle of radius 30 at 3 units per second.
class Circler : public Behaviour {
    SR_CLASS(Circler)
public:
    void onFrame() override {
        angle += 0.1 * engine().clock().deltaTime();
        object().setPosition({30 * std::cos(angle), height, 30 * std::sin(angle)});
    }
    double angle = 0;
    float height = 0;
};

enum class Zombies { Bare, Authored, AuthoredWithBullet };

// Without hit colliders: only the machine, the agent and the animator.
ZombieAI& bareZombie(Scene& scene, SceneObject& level, const ZombieData& data, int n) {
    auto& root = scene.create("Zombie" + std::to_string(n), &level);
    root.setLocalPosition(data.position);
    root.add<NavAgent>().speed = data.speed;
    root.add<AudioSource>();
    auto& ai = root.add<ZombieAI>();
    ai.distanceThreshold = data.distanceThreshold;
    ai.zombieAnim = root.add<Animator>();
    ai.zombieHealth = scene.create("zombieSlider", &root).add<SliderWidget>();
    return ai;
}

// A bullet-layer trigger at head height that keeps just ahead of the
// civilian, in the thick of the crowd, so the zombies' layer stays in the
// contact pass.
void addBullet(Scene& scene) {
    auto& bullet = scene.create("Bullet");
    bullet.setLayer(kBulletLayer);
    auto& body = bullet.add<RigidBody>();
    body.isKinematic = true;
    body.continuous = true;
    auto& trigger = bullet.add<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.05f;
    auto& path = bullet.add<Circler>();
    path.angle = 0.02;
    path.height = 1.7f;
}

void buildChase(Scene& scene, long zombies, Zombies kind) {
    setPlayContactLayers(scene.engine().service<PhysicsWorld>()); // as the play scene's levels set them
    auto& controller = scene.create("UIManager").add<UIManager>();
    controller.setEnabled(false); // registers, sets no level up
    controller.fireRef = scene.create("fireRef");

    auto& civilian = scene.create("Civilian");
    civilian.setTag("CivilianMain");
    civilian.add<Circler>();

    auto& level = scene.create("Level");
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-40, 40);
    ZombieData data;
    data.speed = 1.2f;
    data.distanceThreshold = 1e6f; // every zombie hunts, however far
    for (long n = 0; n < zombies; ++n) {
        data.position = {spread(random), 0, spread(random)};
        const int number = static_cast<int>(n + 1);
        auto& ai = kind == Zombies::Bare ? bareZombie(scene, level, data, number)
                                         : addZombie(scene, level, data, number, nullptr, nullptr);
        ai.setEnabled(true);
    }
    if (kind == Zombies::AuthoredWithBullet) addBullet(scene);
}

void chaseFrames(benchmark::State& state, Zombies kind) {
    const long zombies = state.range(0);
    auto build = [=](Engine& engine) {
        engine.scenes().add("Chase", [=](Scene& scene) { buildChase(scene, zombies, kind); });
        engine.loadScene("Chase");
    };
    timeFrameWindows(state, zombies, build, {.warmupFrames = 120});
}

void zombieCounts(benchmark::internal::Benchmark* b, long most) {
    for (long n = 10; n <= most; n *= 10) b->Arg(n);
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
