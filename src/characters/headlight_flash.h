#pragma once
// Flashes a vehicle's headlights for a moment; waypoint calls of the patrol
// vehicles bind to its "Flash" operation.
#include "platform/core/behaviour.h"
#include "platform/present/components.h"

namespace sr {

class HeadlightFlash : public Behaviour {
    SR_CLASS(HeadlightFlash)
public:
    Ref<Light> headlight;
    float flashIntensity = 8;
    float flashSeconds = 0.5f;

    void Flash();

    void inspect(Inspector& in) override;

private:
    Sequence FlashOnce();

    SequenceHandle flashing_;
    float restIntensity_ = 0;
};

} // namespace sr
