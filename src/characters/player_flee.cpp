/*
 * Runs a civilian as a state machine that Escape steps every 0.2 s: evaluate measures the distance
 * to the zombie, moves between idle, walk and run, and sends the agent to its goal or halts it
 * there. A catch sets the dead state, which ends the loop and leads to caughtDeath. A shot comes
 * in through Civilian::CivilianDied instead, which stops the sequence and calls playShotDeath.
 */
#include "characters/player_flee.h"

#include "characters/character_target.h"
#include "characters/civilian_level_failed.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"

namespace sr {

void PlayerFlee::onBeforeFirstFrame() {
    // After a shot before the start, no machine runs and the death flags already set are left
    // alone.
    if (!wake()) return;
    characterAnim->setBool("walk", true);
    run(Escape());
}

Sequence PlayerFlee::Escape() {
    while (aiState != AIState::dead) {
        evaluate();
        co_await waitSeconds(kEvaluationInterval);
    }
    // The catching evaluation may have sent the agent on to its goal, so it is halted here, 0.2 s
    // later; the death follows after another 1.5 s.
    nm->setDestination(object().position());
    co_await waitSeconds(kCaughtDelay);
    caughtDeath();
}

// Strict comparisons, one row per evaluation, all tests with the same d.
void PlayerFlee::evaluate() {
    auto& self = object();
    const float d = distanceToTarget(target, self);
    auto& log = engine().log();
    switch (aiState) {
    case AIState::idle:
        // One step per evaluation: with d = 5 and the default distances, idle turns to walk now
        // and to run 0.2 s later.
        if (d < distanceThreshold) {
            aiState = AIState::walk;
            characterAnim->setBool("walk", true);
            log.info("Walk true");
        }
        nm->setDestination(walkToTarget->position()); // heads for the goal even while idle
        break;
    case AIState::walk:
        finalDistance = glm::distance(self.position(), walkToTarget->position());
        if (d > distanceThreshold) {
            aiState = AIState::idle;
            characterAnim->setBool("walk", false);
            log.info("Walk false");
        }
        if (d < distanceRun) {
            aiState = AIState::run;
            characterAnim->setBool("run", true);
            log.info("run true");
            nm->setSpeed(kRunSpeed); // kept when it walks again
        }
        arriveOrHeadForGoal();
        break;
    case AIState::run:
        finalDistance = glm::distance(self.position(), walkToTarget->position());
        if (d > distanceRun) {
            aiState = AIState::walk;
            characterAnim->setBool("run", false);
            log.info("run false");
        }
        if (d < kCatchDistance) {
            aiState = AIState::dead;
            nm->setDestination(self.position());
            characterAnim->setBool("run", false);
            log.info("run false");
            characterAnim->setBool("walk", false);
            characterAnim->setBool("scared", true);
        }
        // Even a caught civilian is sent on once more; the next evaluation stops it.
        arriveOrHeadForGoal();
        break;
    case AIState::dead:
        break; // handled by Escape
    }
}

// Relies on finalDistance having been measured earlier in the same evaluation. Arrival leaves
// aiState alone, so a civilian standing at its goal can still be caught.
void PlayerFlee::arriveOrHeadForGoal() {
    if (finalDistance < kArrivalDistance) {
        characterAnim->setBool("run", false);
        characterAnim->setBool("walk", false);
        nm->setDestination(object().position());
        characterAnim->setBool("scared", true);
    } else {
        nm->setDestination(walkToTarget->position());
    }
}

void PlayerFlee::setDeathFlags() {
    characterAnim->setBool("idle", false);
    characterAnim->setBool("Walk", false);
    characterAnim->setBool("run", false);
    characterAnim->setBool("dead", true);
}

void PlayerFlee::caughtDeath() {
    setDeathFlags();
    characterAnim->setBool("scared", false);
    // Needs a sequence of its own, since Escape ends right after this call.
    startSequence(LevelFailed());
    engine().log().info("dead true");
}

void PlayerFlee::playShotDeath() { setDeathFlags(); } // "scared" keeps its value

void PlayerFlee::inspect(Inspector& in) {
    in.field("walkToTarget", walkToTarget);
    in.field("distanceRun", distanceRun);
    in.field("distanceThreshold", distanceThreshold);
    // Exposed as its number; setting it to 3 ends the Escape loop at its next test.
    in.field("aiState", aiState.number());
    in.operation("CivilianDied", [this] { CivilianDied(); });
}

} // namespace sr
