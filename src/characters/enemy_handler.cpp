/*
 * Shows the kill target of the chosen level, in game mode 2 only, and publishes the first handler
 * created as the shared instance.
 */
#include "characters/enemy_handler.h"

#include <string>

#include "platform/core/engine.h"
#include "state/chosen_level.h"
#include "state/game_manager.h"

namespace sr {

Ref<EnemyHandler> EnemyHandler::instance;

void EnemyHandler::onCreated() {
    if (!instance) instance = *this;
}

void EnemyHandler::onBeforeFirstFrame() {
    if (GameManager::Instance->currentMode != 2) return;
    const int* target = chosenEntry(enemies);
    // Without an entry for the level, totalEnemies and the text stay as they were.
    if (!target) {
        engine().log().error("EnemyHandler on \"" + object().name() + "\": no kill target for level " +
                             std::to_string(chosenLevel()));
        return;
    }
    totalEnemies = *target;
    total->text = "/ " + std::to_string(totalEnemies);
}

void EnemyHandler::inspect(Inspector& in) {
    in.field("enemykill", enemykill);
    in.field("totalEnemies", totalEnemies);
}

} // namespace sr
