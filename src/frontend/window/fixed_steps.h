#pragma once
// The display's time paid out in whole steps of the headless clock, so a
// window plays the same world a headless run does, at whatever rate it draws.
#include "platform/window/frame_clock.h"

namespace sr {

class FixedSteps {
public:
    // The steps owed since the last call, one or more; waits until one is.
    // framesPerSecond caps how often it returns (0: no cap).
    int next(int framesPerSecond);

private:
    FrameClock clock_;
    double owed_ = 0.0;
};

} // namespace sr
