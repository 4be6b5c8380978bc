/*
 * Closes a share of the remaining angle each frame, so the turn starts fast and eases out.
 */
#include "shot/cam_look_at.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sr {

void CamLookAt::onBeforeFirstFrame() {
    target = engine().findWithTag("ZombieEnemy");
    if (!target) engine().log().warning("CamLookAt on " + object().name() + ": no active ZombieEnemy to look at");
}

void CamLookAt::onFrame() {
    if (!target) return;
    auto& self = object();
    const glm::vec3 toTarget = target->position() - self.position();
    if (glm::dot(toTarget, toTarget) == 0.0f) return;
    // With Damping 6, a 0.02 s frame closes 12% of the angle; the clamp stops a frame longer than
    // 1/6 s from overshooting.
    const float t = std::clamp(static_cast<float>(engine().clock().deltaTime()) * Damping, 0.0f, 1.0f);
    self.setRotation(glm::slerp(self.rotation(), lookRotation(toTarget), t));
}

void CamLookAt::inspect(Inspector& in) {
    in.field("target", target);
    in.field("Damping", Damping);
}

} // namespace sr
