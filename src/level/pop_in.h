#pragma once
// Result panels grow their buttons in one after the other on unscaled time,
// and shrink them all at once when closed.
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace sr {

void popInChain(std::vector<Ref<SceneObject>> buttons);
void shrinkAll(const std::vector<Ref<SceneObject>>& buttons);

} // namespace sr
