/*
 * Fails the level after a delay; as a free coroutine it gets its engine from Engine::current().
 */
#include "characters/civilian_level_failed.h"

#include "platform/core/engine.h"
#include "state/level_outcome.h"

namespace sr {

Sequence LevelFailed() {
    co_await waitSeconds(kLevelFailedDelay);
    LevelOutcome::of(Engine::current()).fail(FailReason::CivilianShot);
    co_await waitSeconds(1.0);
}

} // namespace sr
