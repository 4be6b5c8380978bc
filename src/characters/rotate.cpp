#include "characters/rotate.h"

#include <cmath>

#include "platform/core/engine.h"

namespace sr {

namespace {
constexpr double kDegreesPerSecond = 100.0;
}

void Rotate::onBeforeFirstFrame() { angle = object().eulerAngles(); }

void Rotate::onFrame() {
    // Kept within one turn so the heading keeps its precision in long sessions.
    angle.y = std::fmod(angle.y + static_cast<float>(engine().clock().deltaTime() * kDegreesPerSecond), 360.0f);
    object().setEulerAngles(angle);
}

} // namespace sr
