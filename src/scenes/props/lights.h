#pragma once
// Authoring of lights with motion or timing of their own: a street lamp whose
// light flickers, and a rooftop warning beacon that spins.
#include <string>

#include <glm/glm.hpp>

#include "characters/light_behavior_auto.h"
#include "characters/rotate.h"
#include "platform/core/scene.h"

namespace sr {

// The failing lamp's shape over one period: steady, two dips, steady again.
Curve streetLightFlicker();

// A pole with its lamp 5 units up; the lamp object is "<name>Lamp".
// Positions are in world space; parent only groups the objects.
LightBehaviorAuto& addStreetLight(Scene& scene, const std::string& name, const glm::vec3& foot,
                                  SceneObject* parent = nullptr);
Rotate& addRotatingBeacon(Scene& scene, const std::string& name, const glm::vec3& position,
                          SceneObject* parent = nullptr);

} // namespace sr
