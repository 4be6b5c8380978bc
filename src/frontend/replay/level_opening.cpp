/*
 * Raises the completed level in the progress record, under an input report made before the record
 * is looked at.
 */
#include "frontend/replay/level_opening.h"

#include "platform/core/engine.h"
#include "platform/replay/replay.h"
#include "state/game_manager.h"

namespace sr {

void openLevelsUpTo(Engine& engine, int level) {
    ReportedInput input(engine, InputKind::OpenLevels, level);
    auto& record = GameManager::Instance->GData.get();
    // Progress only goes up here: with 7 completed, asking for 5 changes nothing.
    if (record.LevelCompleted >= level) return;
    engine.log().info("marksman: opening levels up to " + std::to_string(level));
    record.LevelCompleted = level;
}

} // namespace sr
