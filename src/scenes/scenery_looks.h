#pragma once
// How a level's scenery block looks in the window: the model its name and
// shape call for (a water tower, a barn, a bus...), and the texture its
// shape is drawn with where models are not. Presentation only.
#include <string>

#include "scenes/level_content_data.h"

namespace sr {

std::string sceneryModel(const SceneryBlock& block);
// The texture pattern of a kind's shape; never a model's name, so it never
// stands in for the block's model.
std::string sceneryTexture(const std::string& kind);

} // namespace sr
