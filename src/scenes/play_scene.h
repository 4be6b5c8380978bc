#pragma once
#include "platform/core/scene.h"

namespace sr {

// "PlayScene": the level controller, its panels, the player, the intro, the
// countdown and the ten levels.
void buildPlayScene(Scene& scene);

} // namespace sr
