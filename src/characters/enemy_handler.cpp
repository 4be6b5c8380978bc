#include "characters/enemy_handler.h"

#include <string>

#include "platform/core/engine.h"
#include "state/game_manager.h"

namespace sr {

Ref<EnemyHandler> EnemyHandler::instance;

void EnemyHandler::onCreated() {
    if (!instance) instance = *this;
}

void EnemyHandler::onBeforeFirstFrame() {
    if (GameManager::Instance->currentMode != 2) return;
    const int level = GameManager::Instance->SelectedLevel;
    if (level < 1 || level > static_cast<int>(enemies.size())) {
        engine().log().error("EnemyHandler on \"" + object().name() + "\": no kill target for level " +
                             std::to_string(level));
        return;
    }
    totalEnemies = enemies[static_cast<std::size_t>(level - 1)];
    total->text = "/ " + std::to_string(totalEnemies);
}

void EnemyHandler::inspect(Inspector& in) {
    in.field("enemykill", enemykill);
    in.field("totalEnemies", totalEnemies);
}

} // namespace sr
