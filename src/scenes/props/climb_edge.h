#pragma once
// Authoring of a climbable edge: walking into the approach volume switches on
// the climbing trigger along the edge, which starts switched off.
#include <string>

#include <glm/glm.hpp>

#include "characters/edge_climb_trigger_activate.h"
#include "platform/core/scene.h"

namespace sr {

struct ClimbEdge {
    std::string name;        // the approach volume; the climbing trigger is "<name>ClimbTrigger"
    glm::vec3 approachAt{0.0f};
    glm::vec3 approachSize{4.0f, 2.0f, 4.0f};
    glm::vec3 edgeAt{0.0f};
    glm::vec3 edgeSize{4.0f, 1.0f, 1.0f};
};

// Positions are in world space; parent only groups the objects.
EdgeClimbTriggerActivate& addClimbEdge(Scene& scene, const ClimbEdge& edge, SceneObject* parent = nullptr);

} // namespace sr
