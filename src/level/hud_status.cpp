/*
 * Writes the notice when the fireHidden event arrives but reads the live zombie count again each
 * frame; an unset widget is skipped and a negative count shows as 0.
 */
#include "level/hud_status.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "state/level_outcome.h"

namespace sr {

void HudStatus::onCreated() {
    LevelOutcome::of(engine()).fireHidden.subscribe(*this, [this] {
        if (auto* n = notice.tryGet()) n->text = "A zombie has reached her: the fire control is gone";
    });
}

void HudStatus::onFrame() {
    if (auto* left = zombiesLeft.tryGet())
        left->text = "Zombies left: " + std::to_string(std::max(LevelOutcome::of(engine()).liveZombies, 0));
}

} // namespace sr
