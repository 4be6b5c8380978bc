#pragma once
// Authoring of a straggler: a plain walker shuffling toward the player's
// perch, scenery the shots pass through (no hit colliders, not counted).
#include <string>

#include <glm/glm.hpp>

#include "characters/zombie.h"
#include "platform/core/scene.h"

namespace sr {

// start is in world space; parent only groups the object.
Zombie& addPlainWalker(Scene& scene, const std::string& name, const glm::vec3& start, float speed,
                       SceneObject* parent = nullptr);

} // namespace sr
