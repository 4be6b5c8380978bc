/*
 * Leaves the shop for the main menu with a click sound; the Escape key runs the button's own
 * method, so both ways out behave alike.
 */
#include "menus/shop_handler.h"

#include "platform/core/engine.h"
#include "services/sound_calls.h"
#include "state/game_manager.h"
#include "state/scene_names.h"

namespace sr {

void ShopHandler::BackButtonClick() {
    playClick();
    GameManager::Instance->ChangeScene(scenes::MainMenu);
}

void ShopHandler::onFrame() {
    if (engine().input().keyDown(Key::Escape)) BackButtonClick();
}

void ShopHandler::inspect(Inspector& in) { in.operation("BackButtonClick", [this] { BackButtonClick(); }); }

} // namespace sr
