/*
 * Keeps a scared civilian in place and polls the distance to the watched zombie every 0.2 s; a
 * zombie within reach triggers the death and then the failed level. A shot stops that loop through
 * Civilian::CivilianDied, which starts LevelFailed instead.
 */
#include "characters/player_flee2.h"

#include "characters/character_target.h"
#include "platform/anim/animator.h"
#include "state/level_outcome.h"

namespace sr {

void PlayerFlee2::onBeforeFirstFrame() {
    if (!wake()) return;
    player2Anim->setBool("scared", true);
    run(Attack());
}

// While the zombie stays within reach the death and the failed level repeat,
// every 1.5 + 4 + 0.2 s.
Sequence PlayerFlee2::Attack() {
    for (;;) {
        // Distance is not tested again during the waits below, so a zombie that leaves meanwhile
        // does not prevent the death.
        if (distanceToTarget(target, object()) < kCatchDistance) {
            co_await waitSeconds(kDeathDelay);
            player2Anim->setBool("death", true);
            co_await waitSeconds(kPanelDelay);
            LevelOutcome::of(engine()).fail(FailReason::CivilianShot);
        }
        co_await waitSeconds(kEvaluationInterval);
    }
}

void PlayerFlee2::playShotDeath() { player2Anim->setBool("death", true); }

void PlayerFlee2::inspect(Inspector& in) { in.operation("CivilianDied", [this] { CivilianDied(); }); }

} // namespace sr
