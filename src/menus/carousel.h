#pragma once
// The rifle carousel both weapon screens share: one entry shown at a time,
// browsing wraps at both ends.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

// The entries are the owner's children in child order; all hidden but the first.
std::vector<Ref<SceneObject>> buildCarousel(const Behaviour& owner);

// Hides the entry at index, moves by step (wrapping), calls between() with the
// new index, then shows the new entry. An empty carousel is a configuration error.
void browseCarousel(const Behaviour& owner, std::vector<Ref<SceneObject>>& entries, int& index, int step,
                    const std::function<void()>& between = {});

} // namespace sr
