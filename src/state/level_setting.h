#pragma once
// Per-level settings carried by the play scene.
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace sr {

struct LevelSetting {
    float LevelTime = 0.0f;     // seconds, read by the second countdown
    Ref<SceneObject> PlayerPos; // read by nothing: spawn points come from the level controller
};

} // namespace sr
