#pragma once
// Drives its object's light from an authored curve over a repeating period;
// each enabling starts a fresh period.
#include "platform/core/behaviour.h"
#include "platform/curves/curve.h"
#include "platform/present/components.h"

namespace sr {

class LightBehaviorAuto : public Behaviour {
    SR_CLASS(LightBehaviorAuto)
public:
    Curve LightCurve;        // intensity over one period, sampled on 0..1
    float GraphScaleX = 1;   // period in seconds
    float GraphScaleY = 1;   // divisor of the curve's value

    void onBeforeFirstFrame() override;
    void onEnabled() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    double startTime = 0; // game time at which this period began
    Ref<Light> lightSource;
};

} // namespace sr
