/*
 * Before the first frame, turns the intro object off in mode 2 only, then shows the display with
 * its crosshair and enables the player's input whatever the mode.
 */
#include "level/disable_intro.h"

#include "level/show_hud.h"
#include "platform/fpkit/player_input.h"
#include "state/game_manager.h"

namespace sr {

void DisableIntro::onBeforeFirstFrame() {
    if (GameManager::Instance->currentMode == 2) intro->setActive(false);
    showHud(*hud, *cf);
    fpsMain->require<PlayerInput>().setEnabled(true);
}

void DisableIntro::inspect(Inspector& in) {
    in.field("intro", intro);
    in.field("hud", hud);
    in.field("cf", cf);
    in.field("fpsMain", fpsMain);
}

} // namespace sr
