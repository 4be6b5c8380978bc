#pragma once
// Shows the in-play display and its crosshair, and marks the crosshair shown
// in the display's presentation flags, which the window draws from.
#include "platform/core/scene_object.h"

namespace sr {

void showHud(SceneObject& hud, SceneObject& crosshair);

} // namespace sr
