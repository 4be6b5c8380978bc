#pragma once
// Moves its object up and down between its starting height and 9.5 units
// above it, at 2 units per second, in step with the game clock.
#include "platform/core/behaviour.h"

namespace sr {

class RingLift : public Behaviour {
    SR_CLASS(RingLift)
public:
    float min = 0; // set at start to the starting height
    float max = 0; // set at start to the starting height + 9.5

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
