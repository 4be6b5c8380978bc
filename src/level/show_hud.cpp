#include "level/show_hud.h"

#include "platform/present/components.h"

namespace sr {

void showHud(SceneObject& hud, SceneObject& crosshair) {
    hud.setActive(true);
    crosshair.setActive(true);
    // A display authored without flags has nothing drawn from them.
    if (auto* flags = hud.get<HudFlags>()) flags->crosshair = true;
}

} // namespace sr
