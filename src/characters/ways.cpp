#include "characters/ways.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"

namespace sr {

namespace {
// Turns a toward b by the fraction t of the angle between them, and moves its
// length linearly toward b's, both taken as vectors from the origin.
glm::vec3 slerpFromOrigin(const glm::vec3& a, const glm::vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const glm::vec3 da = a / la, db = b / lb;
    const float cosine = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    glm::vec3 across = db - da * cosine; // in the plane of a and b, square to a
    if (glm::length(across) < 1e-6f) {
        if (cosine > 0.0f) return da * (la + (lb - la) * t);
        // Opposite directions: any square axis is as good as another.
        across = glm::cross(da, std::fabs(da.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    }
    across = glm::normalize(across);
    const float turned = angle * t;
    return (da * std::cos(turned) + across * std::sin(turned)) * (la + (lb - la) * t);
}

glm::quat nlerpShortest(const glm::quat& a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}
} // namespace

void Ways::onBeforeFirstFrame() {
    if (wayPoints.empty()) throw std::runtime_error("Ways has no waypoints");
}

void Ways::onFrame() {
    if (wayPoints.empty()) return; // reported at start
    auto& self = object();
    if (glm::distance(self.position(), wayPoints[current]->position()) < wpRadius)
        current = (current + 1) % static_cast<int>(wayPoints.size());

    const SceneObject& target = *wayPoints[current];
    const float t = std::clamp(static_cast<float>(engine().clock().deltaTime()) * speed, 0.0f, 1.0f);
    self.setPosition(slerpFromOrigin(self.position(), target.position(), t));
    self.setRotation(nlerpShortest(self.rotation(), target.rotation(), t));
}

void Ways::inspect(Inspector& in) {
    in.field("current", current);
    in.field("rotSpeed", rotSpeed);
    in.field("speed", speed);
    in.field("wpRadius", wpRadius);
}

} // namespace sr
