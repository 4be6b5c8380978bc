/*
 * The first manager created fills the static Instance, through which the level helpers read the
 * chosen level.
 */
#include "state/game_manager.h"

#include "platform/core/engine.h"

namespace sr {

Ref<GameManager> GameManager::Instance;

void GameManager::onCreated() {
    if (!Instance) Instance = *this;
    else object().destroy();
    engine().keepAcrossLoads(object());
}

void GameManager::ChangeScene(const std::string& SceneName) { engine().loadScene(SceneName); }

void GameManager::inspect(Inspector& in) {
    in.field("currentMode", currentMode);
    // The bounds given are 1 to 10; the weekly challenge's slot, 11, lies outside them.
    in.field("SelectedLevel", SelectedLevel, 1, kLevelCount);
    in.field("SelectedWeapon", SelectedWeapon);
    in.operation("ChangeScene", std::function<void(const std::string&)>([this](const std::string& s) { ChangeScene(s); }));
}

} // namespace sr
