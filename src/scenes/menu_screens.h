#pragma once
#include "platform/core/scene.h"

namespace sr {

// "LevelSelection": ten level buttons, levels 2 to 10 under locks the
// progress record opens, a loading panel, the balance and a way back.
void buildLevelSelectionScene(Scene& scene);
// "Loading": a bar and a percentage while the play scene loads.
void buildLoadingScene(Scene& scene);
// "Shop": a title, the balance, the rifles to look at, and a way back.
void buildShopScene(Scene& scene);

} // namespace sr
