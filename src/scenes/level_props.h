#pragma once
// The moving and timed props of a level, grouped under its content so they
// show only while that level is played.
#include <vector>

#include "platform/core/scene.h"
#include "scenes/level_content_data.h"

namespace sr {

// Prop positions are relative to the level's origin, like the rest of its data.
void addLevelProps(Scene& scene, SceneObject& level, const std::vector<PropData>& props);

} // namespace sr
