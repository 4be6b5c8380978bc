/*
 * Two flags run the flight: pause, true while the bullet moves, and normalSpeed, true while the
 * world is slowed. SlowMotion raises normalSpeed after a short delay, a HeadShot contact clears
 * both, and onFrame turns them into movement and time scale.
 */
#include "shot/move_forward.h"

#include "characters/zombie_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/fpkit/player.h"
#include "platform/physics/physics.h"
#include "platform/present/components.h"
#include "shot/zombie_die.h"
#include "shot/zombie_kill.h"
#include "state/level_outcome.h"

namespace sr {

namespace {
constexpr double kSlowMotionDelay = 0.25;
constexpr double kCompleteDelay = 4.0;
} // namespace

void MoveForward::onBeforeFirstFrame() {
    zAI = engine().findBehaviour<ZombieAI>();
    fpsPlayer = engine().findBehaviour<FirstPersonPlayer>();
    rb = object().get<RigidBody>();
    startSequence(SlowMotion());
    camAnim->setBool("play", true);
}

Sequence MoveForward::SlowMotion() {
    co_await waitSeconds(kSlowMotionDelay);
    normalSpeed = true;
    bulletCam->setActive(true);
}

void MoveForward::onFrame() {
    auto& clock = engine().clock();
    if (pause) object().translate(object().forward() * (speed * static_cast<float>(clock.deltaTime())));
    // Written in both states, so clearing normalSpeed is enough to bring the world back to full
    // speed on the next frame.
    clock.setTimeScale(normalSpeed ? kSlowMotionScale : 1.0);
}

void MoveForward::onTriggerContact(Collider& other) {
    if (other.tag() != "HeadShot") return;
    pause = false;
    auto& die = other.object().require<ZombieDie>();
    mainEnemyScript = die.aiCharacter;
    ZombieAI& zombie = die.zombie();
    // Only the mesh is hidden: this behaviour must keep running to restore the time scale and to
    // finish CompleteLevel.
    if (auto* mesh = object().getInChildren<Mesh>(true)) mesh->visible = false;
    rb->isKinematic = false;
    freezeBody(*rb);

    // ShotRules counts the kill before it launches the bullet, and launches at a count of 0; with
    // zombies left, this one dies but the level goes on.
    if (LevelOutcome::of(engine()).liveZombies != 0) {
        bloodFlow->setActive(true);
        haltZombie(zombie);
        zombie.zombieAnim->setBool("death", true);
        normalSpeed = false;
        bulletCam->setActive(false);
        return;
    }
    bulletCam->setActive(false);
    bloodFlow->setActive(true);
    // ShotRules may have frozen the zombie's pose with speed 0 at launch; without this the death
    // animation would not advance.
    zombie.zombieAnim->speed = 1.0f;
    zombie.zombieAnim->setBool("death", true);
    engine().log().info("In Zero trigger");
    normalSpeed = false;
    startSequence(CompleteLevel());
}

Sequence MoveForward::CompleteLevel() {
    co_await waitSeconds(kCompleteDelay);
    LevelOutcome::of(engine()).complete();
}

void MoveForward::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("bulletCam", bulletCam);
    in.field("killCam", killCam);
    in.field("normalSpeed", normalSpeed);
    in.field("bloodFlow", bloodFlow);
    in.field("mainEnemyScript", mainEnemyScript);
    in.field("pause", pause);
}

} // namespace sr
