#pragma once
// Authoring of a surveillance drone that glides between perches in the air.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/ways.h"
#include "platform/core/scene.h"

namespace sr {

// The perches are children of "<name>Perches"; the drone starts at the first.
// Perches are in world space; parent only groups the objects.
Ways& addDrone(Scene& scene, const std::string& name, const std::vector<glm::vec3>& perches,
               SceneObject* parent = nullptr);

} // namespace sr
