#pragma once
// The outdoor light every scene is drawn under: sun, sky, ground and fog.
// The sky's colour is computed here too, so a check can tell sky from scene.
#include <glm/glm.hpp>

namespace sr {

struct Environment {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -0.8f, 0.45f)); // the way the light travels
    glm::vec3 sunColour{1.0f, 0.95f, 0.85f};
    glm::vec3 skyAmbient{0.42f, 0.47f, 0.55f};
    glm::vec3 groundAmbient{0.25f, 0.23f, 0.2f};
    glm::vec3 zenith{0.22f, 0.42f, 0.75f};
    glm::vec3 horizon{0.72f, 0.8f, 0.88f};
    float fogDensity = 1.0f / 260.0f;
    glm::vec4 groundColour{0.42f, 0.5f, 0.3f, 1.0f};
    float groundExtent = 1200.0f;

    // Fog fades to the horizon's colour, so far shapes sink into the sky.
    glm::vec3 fogColour() const { return horizon; }
    // What falls on flat ground: the sky's light and the sun's at its slant.
    glm::vec3 groundLight() const {
        return skyAmbient + sunColour * glm::max(glm::dot(glm::vec3(0, 1, 0), -sunDirection), 0.0f);
    }
    glm::vec3 skyColour(const glm::vec3& direction) const {
        const float up = glm::clamp(direction.y, 0.0f, 1.0f);
        return glm::mix(horizon, zenith, std::sqrt(up));
    }
};

} // namespace sr
