#pragma once
// Authoring of a lift platform that rides up and down on its own.
#include <string>

#include <glm/glm.hpp>

#include "characters/ring_lift.h"
#include "platform/core/scene.h"

namespace sr {

RingLift& addLift(Scene& scene, const std::string& name, const glm::vec3& base);

} // namespace sr
