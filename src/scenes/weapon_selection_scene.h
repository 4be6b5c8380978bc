#pragma once
#include "platform/core/scene.h"

namespace sr {

// The weapon screen: the chosen rifle turning slowly on its display stand.
void buildWeaponSelectionScene(Scene& scene);

} // namespace sr
