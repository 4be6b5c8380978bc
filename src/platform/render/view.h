#pragma once
// What the player sees: the camera the game shows and its matrices.
#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/present/components.h"

namespace sr {

struct View {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 600.0f;

    glm::mat4 viewProjection() const { return projection * view; }
    // Where a world point lands on a width x height picture (y down), and
    // whether it lies in front of the camera.
    bool project(const glm::vec3& world, glm::vec2 pictureSize, glm::vec2& at) const;
};

// The camera on screen: of the enabled cameras on shown objects, the one
// made last (the cut camera over the player's view during the intro, the
// bullet camera over both during the slow-motion shot). Null when none.
const Camera* shownCamera(const Engine& engine);

// magnification narrows the camera's field of view, as a scope's lenses do.
View viewFrom(const Camera& camera, float aspect, float magnification = 1.0f);
// The same eye and lens turned to look at target.
View viewToward(const View& from, const glm::vec3& target, float aspect);
// Part of the way from one view to another (t from 0 to 1): the eye moves and
// turns, the field of view follows.
View blendViews(const View& from, const View& to, float t, float aspect);
// Looking ahead from the origin, for screens without a camera.
View defaultView(float aspect);

} // namespace sr
