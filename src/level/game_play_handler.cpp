/*
 * Registers itself on creation as the shared instance that the second countdown and the level
 * controller look up, and offers a menu exit that restores the clock before loading the menu
 * scene.
 */
#include "level/game_play_handler.h"

#include "level/play_services.h"
#include "platform/core/engine.h"
#include "state/scene_names.h"

namespace sr {

Ref<GamePlayHandler> GamePlayHandler::SharedInstance;

void GamePlayHandler::onCreated() { SharedInstance = *this; }

void GamePlayHandler::Menu() {
    playClick();
    leavePlayScene(engine());
    engine().loadScene(scenes::MainMenu);
}

void GamePlayHandler::inspect(Inspector& in) {
    in.operation("LevelStart", [this] { LevelStart(); });
    in.operation("Resume", [this] { Resume(); });
    in.operation("Menu", [this] { Menu(); });
}

} // namespace sr
