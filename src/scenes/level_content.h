#pragma once
// The ten levels of the play scene: a sniper spawn point and a content root
// per level (index = level number - 1). Contents are authored inactive; the
// level controller activates the chosen one.
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace sr {

struct LevelContent {
    std::vector<Ref<SceneObject>> spawnPoints;
    std::vector<Ref<SceneObject>> levels;
};

inline constexpr int kLevelCount = 10;

LevelContent buildLevelContent(Scene& scene);

} // namespace sr
