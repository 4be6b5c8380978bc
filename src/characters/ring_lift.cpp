#include "characters/ring_lift.h"

#include <cmath>

#include "platform/core/engine.h"

namespace sr {

namespace {
constexpr float kTravel = 9.5f;
constexpr double kSpeed = 2.0;

// Rises from 0 to length as t goes from 0 to length, falls back by 2 × length, repeats.
double pingPong(double t, double length) {
    if (!(length > 0)) return 0;
    const double phase = std::fmod(t, 2 * length);
    return phase <= length ? phase : 2 * length - phase;
}
} // namespace

void RingLift::onBeforeFirstFrame() {
    min = object().position().y;
    max = min + kTravel;
}

void RingLift::onFrame() {
    auto position = object().position();
    position.y = min + static_cast<float>(pingPong(kSpeed * engine().clock().time(), max - min));
    object().setPosition(position);
}

void RingLift::inspect(Inspector& in) {
    in.field("min", min);
    in.field("max", max);
}

} // namespace sr
