#pragma once
#include "platform/core/scene.h"

namespace sr {

// "MainMenu": the hub. Play, the settings and info panels with the sound
// switches and links, name entry, free coins, sharing, the leaderboard, the
// tutorial and store panels, the shop, and the exit dialog on the back key.
void buildMainMenuScene(Scene& scene);

} // namespace sr
