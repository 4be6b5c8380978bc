#include "shot/shot_rules.h"

#include "characters/character_child.h"
#include "characters/civilian.h"
#include "characters/zombie_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/slider_widget.h"
#include "shot/zombie_die.h"
#include "shot/zombie_kill.h"
#include "state/kill_cam.h"
#include "state/level_outcome.h"

namespace sr {

namespace {

constexpr float kHeadPush = 5.0f;
constexpr float kBodyPush = 0.5f;

// Lowers the zombie's health by one; true when that leaves it at exactly 0.
bool woundIsLethal(ZombieAI& zombie) {
    auto& health = *zombie.zombieHealth;
    health.setValue(health.value() - 1.0f);
    return health.value() == 0.0f;
}

void push(const RaycastHit& hit, float strength) {
    if (auto* body = hit.rigidBody.tryGet()) body->addForce(-hit.normal * strength);
}

// A civilian shot before the intro woke it has not taken its agent yet: its
// own agent stops all the same.
void stopCivilian(SceneObject& civilian, const Ref<NavAgent>& taken) {
    if (auto* agent = taken ? taken.tryGet() : civilian.get<NavAgent>()) agent->setSpeed(0.0f);
}

class ShotOnHit {
public:
    ShotOnHit(ShotRules& rules, const RaycastHit& hit, const WeaponShot& shot)
        : rules_(rules), hit_(hit), shot_(shot), log_(rules.engine().log()), outcome_(LevelOutcome::of(rules.engine())),
          struck_(hit.collider->object()) {}

    void apply() {
        log_.info("Total No Of Zombies in Game " + std::to_string(outcome_.liveZombies));
        if (struck_.tag() == "Civilian") civilian();
        if (struck_.tag() == "HeadShot") head();
        log_.info("Bullet -- 12");
        if (struck_.tag() == "Zombie") body();
        reportStrike();
    }

private:
    void blood() {
        spawnCopy(rules_.bloodPart, hit_.point, glm::quat(1, 0, 0, 0), rules_, "bloodPart");
        strike_.bled = true;
    }

    // For the window's hit marker and the stain under the strike.
    void reportStrike() {
        auto* marks = rules_.strikeMarks.tryGet();
        if (!marks || (strike_.mark == Strike::Mark::None && !strike_.bled)) return;
        const auto& clock = rules_.engine().clock();
        strike_.point = hit_.point;
        strike_.gameTime = clock.time();
        strike_.realTime = clock.unscaledTime();
        strike_.frame = clock.frameCount();
        marks->add(strike_);
    }

    // The zombie behind the collider, or none when it is dead already or still
    // asleep: such a zombie bleeds but is never wounded, counted, paid or
    // set chasing.
    ZombieAI* livingZombie() {
        auto& die = struck_.require<ZombieDie>();
        rules_.mainEnemyScript = die.aiCharacter;
        ZombieAI& zombie = die.zombie();
        strike_.groundHeight = zombie.object().position().y;
        if (woken(zombie) && !zombie.dead()) {
            strike_.mark = struck_.tag() == "HeadShot" ? Strike::Mark::Head : Strike::Mark::Body;
            return &zombie;
        }
        blood();
        return nullptr;
    }

    // The weapon's zombie, standing in for the level; the struck one when the
    // weapon found none at its start.
    ZombieAI& levelZombie(ZombieAI& struck) {
        if (auto* zombie = rules_.zAI.tryGet()) return *zombie;
        return struck;
    }

    void civilian() {
        auto& civilian = *struck_.require<CharacterChild>().civilian;
        rules_.civilianChildScript = civilian;
        strike_.groundHeight = civilian.position().y;
        log_.info("Civilian Died");
        if (auto* shot = civilian.get<Civilian>()) {
            stopCivilian(civilian, shot->nm);
            shot->CivilianDied();
        } else {
            log_.error("Civilian " + civilian.name() + " has neither PlayerFlee nor PlayerFlee2");
        }
        blood();
    }

    void head() {
        ZombieAI* zombie = livingZombie();
        if (!zombie) return;
        if (!woundIsLethal(*zombie)) {
            blood();
            return;
        }
        if (outcome_.liveZombies == 1 && !killcam::on(rules_.engine().prefs())) {
            killByBody(*zombie, true);
            finishLevel(*zombie);
            return;
        }
        haltZombie(*zombie);
        outcome_.zombieKilled(true);
        push(hit_, kHeadPush);
        freezeBody(*zombie->rb);
        if (outcome_.liveZombies >= 1) {
            zombie->zombieAnim->setBool("death", true);
            playDeathSound(*zombie);
            zombie->nm->setSpeed(0.0f);
            blood();
        }
        if (outcome_.liveZombies == 0) launchBullet(*zombie);
    }

    // The last zombie holds its pose until the slow-motion bullet reaches it.
    void launchBullet(ZombieAI& zombie) {
        spawnCopy(rules_.mBullet, shot_.cameraPosition, lookRotation(shot_.lookDirection + shot_.shotDirection), rules_,
                  "mBullet");
        const auto& pose = *levelZombie(zombie).zombieAnim;
        if (pose.getBool("Chase") || pose.getBool("running")) zombie.zombieAnim->speed = 0.0f;
    }

    void body() {
        ZombieAI* zombie = livingZombie();
        if (!zombie) return;
        if (woundIsLethal(*zombie)) {
            killByBody(*zombie, false);
        } else {
            zombie->zombieAnim->setBool("hit", true);
            blood();
            zombie->startSequence(zombie->HitOff());
        }
        if (outcome_.liveZombies == 0) finishLevel(*zombie);
    }

    // A head shot without the kill cam falls this way too, and still scores as a head shot.
    void killByBody(ZombieAI& zombie, bool headShot) {
        zombie.zombieSlider->setActive(false);
        haltZombie(zombie);
        push(hit_, kBodyPush);
        freezeBody(*zombie.rb);
        zombie.zombieAnim->setBool("death", true);
        log_.info("Zombieeeeeeeeeee");
        blood();
        outcome_.zombieKilled(headShot);
        playDeathSound(zombie);
        log_.info("Remaining Zombie in Game " + std::to_string(outcome_.liveZombies));
    }

    void finishLevel(ZombieAI& zombie) {
        log_.info("gameOver");
        auto& level = levelZombie(zombie);
        level.startSequence(level.GameComplete());
    }

    ShotRules& rules_;
    const RaycastHit& hit_;
    const WeaponShot& shot_;
    Log& log_;
    LevelOutcome& outcome_;
    SceneObject& struck_;
    Strike strike_;
};

} // namespace

void ShotRules::ApplyShotHit(const RaycastHit& hit, const WeaponShot& shot) { ShotOnHit(*this, hit, shot).apply(); }

void ShotRules::onCreated() {
    auto* weapon = object().get<Weapon>();
    if (!weapon) {
        engine().log().error("ShotRules on " + object().name() + ": no Weapon on this object");
        return;
    }
    weapon->setShotRules(*this, [this](const RaycastHit& hit, const WeaponShot& shot) { ApplyShotHit(hit, shot); });
}

void ShotRules::onBeforeFirstFrame() { zAI = engine().findBehaviour<ZombieAI>(); }

void ShotRules::inspect(Inspector& in) {
    in.field("mainEnemyScript", mainEnemyScript);
    in.field("civilianChildScript", civilianChildScript);
}

} // namespace sr
