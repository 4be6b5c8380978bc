#include "shot/cam_script.h"

#include <cmath>

#include <glm/gtx/rotate_vector.hpp>

#include "platform/core/engine.h"

namespace sr {

namespace {

// Turns direction `from` toward `to` by at most maxRadians, keeping its length.
glm::vec3 rotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians, const glm::vec3& fallbackAxis) {
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    const float angle = std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * glm::length(from);
    glm::vec3 axis = glm::cross(a, b);
    // Straight behind: any axis across the direction serves; turn about our own up.
    if (glm::dot(axis, axis) < 1e-12f) axis = fallbackAxis;
    return glm::rotate(a, maxRadians, glm::normalize(axis)) * glm::length(from);
}

} // namespace

void camScript::onFrame() {
    auto& self = object();
    const glm::vec3 toTarget = target->position() - self.position();
    if (glm::dot(toTarget, toTarget) == 0.0f) return;
    const float step = speed * static_cast<float>(engine().clock().deltaTime());
    const glm::vec3 direction = rotateTowards(self.forward(), toTarget, step, self.up());
    self.setRotation(lookRotation(direction));
}

void camScript::inspect(Inspector& in) {
    in.field("target", target);
    in.field("speed", speed);
}

} // namespace sr
