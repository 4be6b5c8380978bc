/*
 * Scales each frame's turn by the clock's delta, so the angle covered per second does not depend
 * on frame rate.
 */
#include "characters/weapon_rotation.h"

#include "platform/core/engine.h"

namespace sr {

void WeaponRotation::onFrame() {
    object().rotate({0, 1, 0}, static_cast<float>(engine().clock().deltaTime()) * rotationSpeed, true);
}

void WeaponRotation::inspect(Inspector& in) {
    in.field("rotationSpeed", rotationSpeed);
    in.field("y", y);
}

} // namespace sr
