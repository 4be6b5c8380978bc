#pragma once
// The player's weapons in the kit's rack, on the holder object "fpsweapon":
// position 0 the kit's spare rifle, always the player's; position 1 the
// first-choice rifle "Sniper", the player's once the weapon screen has stored
// "sniper" = 1, which sniper play starts on, wearing the chosen rifle's texture.
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace sr {

SceneObject& buildPlayerWeapons(Scene& scene, SceneObject& camera);

} // namespace sr
