/*
 * Snaps the camera to the first viewpoint, then eases it toward the one after _currentPosition,
 * slowing as the gap shrinks.
 */
#include "shot/camera_tweener.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sr {

namespace {

// Normalised linear interpolation along the shorter way round.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    // q and -q are the same rotation; a negative dot product means the blend would go the long way
    // round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

void CameraTweener::onBeforeFirstFrame() {
    hasViewpoints_ = !positions.empty();
    if (!hasViewpoints_) return;
    _currentPosition = 0;
    const auto& first = *positions.front();
    tweenableCamera->setPosition(first.position());
    tweenableCamera->setRotation(first.rotation());
}

void CameraTweener::onFrame() {
    // With three viewpoints this stops the glide once _currentPosition is 2. A list empty at the
    // start stays idle even if filled later.
    if (!hasViewpoints_ || _currentPosition + 1 >= static_cast<int>(positions.size())) return;
    const auto& next = *positions[static_cast<std::size_t>(_currentPosition + 1)];
    auto& camera = *tweenableCamera;
    // Only distance counts as arrival, so the camera's rotation may still differ from the
    // viewpoint's.
    if (glm::distance(camera.position(), next.position()) <= kReachDistance) {
        ++_currentPosition;
        return;
    }
    const float t = std::clamp(smoothing * static_cast<float>(engine().clock().deltaTime()), 0.0f, 1.0f);
    camera.setPosition(glm::mix(camera.position(), next.position(), t));
    camera.setRotation(nlerp(camera.rotation(), next.rotation(), t));
}

void CameraTweener::inspect(Inspector& in) {
    in.field("tweenableCamera", tweenableCamera);
    in.field("smoothing", smoothing);
    in.field("_currentPosition", _currentPosition);
    in.field("move", move);
}

} // namespace sr
