/*
 * Hands the engine the game's starting data assets, then registers a builder function for each
 * scene under the name it is looked up by.
 */
#include "scenes/game.h"

#include "scenes/boot_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/menu_screens.h"
#include "scenes/play_scene.h"
#include "scenes/weapon_selection_scene.h"
#include "state/game_data.h"
#include "state/iap_data.h"
#include "state/scene_names.h"

namespace sr {

namespace {

std::shared_ptr<GameData> authoredGameData() {
    auto data = std::make_shared<GameData>();
    data->LevelCompleted = 1; // a first run opens level 1
    return data;
}
} // namespace

void installGame(Engine& engine) {
    engine.addAsset(authoredGameData());
    engine.addAsset(std::make_shared<IAPData>());

    auto& registry = engine.scenes();
    // The header promises build order, so this sequence matters: a scene inserted in the middle
    // moves those after it. A new scene needs its name and its builder paired here.
    registry.add(kBootSceneName, buildBootScene);
    registry.add(scenes::MainMenu, buildMainMenuScene);
    registry.add(scenes::WeaponSelection, buildWeaponSelectionScene);
    registry.add(scenes::LevelSelection, buildLevelSelectionScene);
    registry.add(scenes::Loading, buildLoadingScene);
    registry.add(scenes::PlayScene, buildPlayScene);
    registry.add(scenes::Shop, buildShopScene);
}

} // namespace sr
