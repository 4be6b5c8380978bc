#include "chase_scene.h"

#include <cmath>
#include <random>

#include "characters/zombie_ai.h"
#include "level/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/slider_widget.h"
#include "scenes/contact_layers.h"
#include "scenes/level_content.h"

namespace sr {
namespace {

class Circler : public Behaviour {
    SR_CLASS(Circler)
public:
    void onFrame() override {
        angle += kChaseTurnRate * engine().clock().deltaTime();
        object().setPosition({kChaseCircleRadius * std::cos(angle), height, kChaseCircleRadius * std::sin(angle)});
    }
    double angle = 0;
    float height = 0;
};

// Without hit colliders: only the machine, the agent and the animator.
ZombieAI& bareZombie(Scene& scene, SceneObject& level, const ZombieData& data, int n) {
    auto& root = scene.create("Zombie" + std::to_string(n), &level);
    root.setLocalPosition(data.position);
    root.add<NavAgent>().setSpeed(data.speed);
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
    std::mt19937 random(kChaseSeed);
    std::uniform_real_distribution<float> spread(-kChaseSpread, kChaseSpread);
    ZombieData data;
    data.speed = kChaseSpeed;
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

} // namespace

void loadChase(Engine& engine, long zombies, Zombies kind) {
    engine.scenes().add("Chase", [=](Scene& scene) { buildChase(scene, zombies, kind); });
    engine.loadScene("Chase");
}

} // namespace sr
