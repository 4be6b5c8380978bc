#pragma once
// Turns the rifle on the weapon screen's stand about its own up axis.
#include "platform/core/behaviour.h"

namespace sr {

class WeaponRotation : public Behaviour {
    SR_CLASS(WeaponRotation)
public:
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    float rotationSpeed = -15; // degrees per second
    float y = 0;
};

} // namespace sr
