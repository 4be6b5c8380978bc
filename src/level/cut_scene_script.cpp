#include "level/cut_scene_script.h"

#include "characters/player_flee.h"
#include "characters/player_flee2.h"
#include "characters/zombie_ai.h"
#include "level/timer.h"
#include "level/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace sr {

namespace {
constexpr double kFlightDelay = 0.5;
constexpr double kFlightSeconds = 5.0;
} // namespace

void CutSceneScript::onBeforeFirstFrame() {
    UIManager::Instance->fireRef->setActive(false);
    anim = cutCamera->get<Animator>();
    startSequence(CutScene());
    // Only the zombies present now are woken; later ones stay asleep.
    totalEnemies.clear();
    for (auto* zombie : engine().findAllWithTag("ZombieEnemy")) totalEnemies.push_back(*zombie);
}

Sequence CutSceneScript::CutScene() {
    co_await waitSeconds(kFlightDelay);
    anim->enabled = true;
    co_await waitSeconds(kFlightSeconds);
    wakeCharacters();
    UIManager::Instance->fireRef->setActive(true);
    cutCamera->setActive(false);
    Timer::instance->StartTimerCorountine();
}

void CutSceneScript::wakeCharacters() {
    for (const auto& zombie : totalEnemies) {
        auto* ai = zombie ? zombie->get<ZombieAI>() : nullptr;
        if (ai) ai->setEnabled(true);
        else if (zombie) engine().log().error("CutSceneScript: \"" + zombie->name() + "\" has no ZombieAI to wake");
    }
    wakeCivilian();
}

// A civilian that walks carries PlayerFlee; one that stands carries only
// PlayerFlee2. Level 10's civilian is a standing one, so it wakes its
// PlayerFlee2 alone, as every standing civilian does.
void CutSceneScript::wakeCivilian() {
    auto* civilian = engine().findWithTag("CivilianMain");
    if (!civilian) {
        engine().log().error("CutSceneScript on \"" + object().name() + "\": no civilian tagged CivilianMain");
        return;
    }
    if (auto* flee = civilian->get<PlayerFlee>()) flee->setEnabled(true);
    else if (auto* stand = civilian->get<PlayerFlee2>()) stand->setEnabled(true);
    else engine().log().error("CutSceneScript: \"" + civilian->name() + "\" has no civilian behaviour to wake");
}

void CutSceneScript::inspect(Inspector& in) { in.field("cutCamera", cutCamera); }

} // namespace sr
