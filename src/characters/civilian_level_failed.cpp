#include "characters/civilian_level_failed.h"

#include "level/ui_manager.h"

namespace sr {

Sequence LevelFailed() {
    co_await waitSeconds(kLevelFailedDelay);
    UIManager::Instance->OnLevelFailedPannelShow();
    co_await waitSeconds(1.0);
}

} // namespace sr
