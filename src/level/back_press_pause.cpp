/*
 * Each Escape press applies the stored flag to the menu and the time scale, then flips it for the
 * next press.
 */
#include "level/back_press_pause.h"

#include "platform/core/engine.h"

namespace sr {

void BackPressPause::onFrame() {
    if (!engine().input().keyDown(Key::Escape)) return;
    pauseMenu->setActive(pause);
    engine().clock().setTimeScale(pause ? 0.0 : 1.0);
    pause = !pause;
}

void BackPressPause::inspect(Inspector& in) {
    in.field("pause", pause);
    in.field("pauseMenu", pauseMenu);
}

} // namespace sr
