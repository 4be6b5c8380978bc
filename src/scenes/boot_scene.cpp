#include "scenes/boot_scene.h"

#include "platform/core/engine.h"
#include "state/game_manager.h"
#include "state/scene_loader.h"

namespace sr {

void buildBootScene(Scene& scene) {
    auto& engine = scene.engine();
    auto& manager = scene.create("GameManager").add<GameManager>();
    manager.GData = engine.asset<GameData>();
    manager.currentMode = 0;
    manager.SelectedLevel = 1;
    manager.SelectedWeapon = 0;

    scene.create("SceneLoader").add<SceneLoader>();
}

} // namespace sr
