#pragma once
#include "platform/core/scene.h"

namespace sr {

// Build index 0: the game state object and the loader that moves on to the main menu.
void buildBootScene(Scene& scene);

} // namespace sr
