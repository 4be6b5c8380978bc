#pragma once
// Authoring of a lift cabin that rides up and down on its own; solid, so it
// hides what stands behind it as it passes.
#include <string>

#include <glm/glm.hpp>

#include "characters/ring_lift.h"
#include "platform/core/scene.h"

namespace sr {

// base is in world space; parent only groups the object.
RingLift& addLift(Scene& scene, const std::string& name, const glm::vec3& base, SceneObject* parent = nullptr);

} // namespace sr
